/*
 * Runs the desktop program from its options. Help and an unreadable script return early, with 0
 * and 2; store settings, seed, logging and the store's test faults are then put in place before a
 * Session is made from the same options.
 */
namespace desktop {

int run(const Options& options, const AppFactory& makeApp, const FrameHook& afterFrame)
{
    if (options.help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    engine::Log::setStderrLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    if (!readScript(options, script, scripted)) return 2;
    for (const std::string& set : options.storeSets) applyStoreSet(set);
    // A seed of 0 counts as none given and leaves the generator as it was.
    if (options.seed) {
        engine::Random::seed(options.seed);
    }
    // Quiet overrides the level chosen above, even verbose, and opens no log file.
    if (options.quiet) engine::Log::setStderrLevel(engine::LogLevel::Error);
    else engine::Log::openFile(options.logPath);
    auto cleanup = [&] { removeStaleTemporaries(options.dataDir); };
    engine::UserDefault::setTestFaults({options.failCommitsFrom, options.failCommitsCount,
                                        options.killAtCommit});
    {
        Session session(options);
    }
    return session->teardown(frames);
}

} // namespace desktop
