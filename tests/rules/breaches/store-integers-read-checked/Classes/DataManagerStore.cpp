/*
 * Loads the game's settings from the store as integers; LoadChecked also holds a value to an
 * inclusive range.
 */
namespace {
int getInt(const std::string& key) { return store()->getIntegerForKey(key.c_str()); }
} // namespace

int DataManager::LoadChecked(const std::string& key, int lo, int hi, OutOfRange repair, int fallback)
{
    // Read in 64 bits so that an oversized value fails the range test instead of wrapping into it:
    // with a range of 0 to 5 and fallback 1, 4294967298 gives 1, not 2.
    const int64_t v = store()->getInteger64ForKey(key.c_str());
    return v >= lo && v <= hi ? static_cast<int>(v) : fallback;
}

void DataManager::LoadData()
{
    bgmOff = getInt("BGM");
    machine.time = getInt(keys.machineTime[m]);
    lastMachine = getInt("LastMachine");
    craneType = store()->getIntegerForKey("CraneType");
    craneType = LoadChecked("CraneType", 0, kCranes, OutOfRange::Fallback, 1);
}
