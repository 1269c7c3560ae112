// The factory template: an init that refuses frees the object and yields null; one that takes hands the
// object to the pool with the creator's single reference, and the init sees the arguments as given.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

using namespace engine;

namespace {

// Live Probe count, raised by the constructor and lowered by the destructor, so a test can see
// that an object was freed without touching a pointer that may be dangling.
int g_alive = 0;

class Probe : public Ref {
public:
    static Probe* create(bool accept, std::unique_ptr<std::string> name)
    {
        // Both the constructor and init are protected, so they have to be named here, inside the
        // class; the template then calls init through the member pointer. The name must be moved
        // because a unique_ptr cannot be copied.
        return engine::create(new Probe(), &Probe::init, accept, std::move(name));
    }
    const std::string& name() const { return _name; }

protected:
    Probe() { ++g_alive; }
    ~Probe() override { --g_alive; }
    bool init(bool accept, std::unique_ptr<std::string> name)
    {
        if (name) _name = *name;
        return accept;
    }

private:
    std::string _name;
};

} // namespace

TEST(Create, RefusedInitFreesTheObjectAndYieldsNull)
{
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    // Empties the pool of leftovers first, because the size checks below count from zero.
    pool.drain();
    EXPECT_EQ(Probe::create(false, std::make_unique<std::string>("lost")), nullptr);
    EXPECT_EQ(g_alive, 0) << "the refused object must be freed, not leaked";
    EXPECT_EQ(pool.size(), 0u) << "nothing refused may reach the pool";
}

TEST(Create, AcceptedInitAutoreleasesOnceWithTheArgumentsItWasGiven)
{
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.drain();
    Probe* probe = Probe::create(true, std::make_unique<std::string>("kept"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->name(), "kept") << "a move-only argument reaches init intact";
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    EXPECT_TRUE(pool.contains(probe));
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(g_alive, 1);
    pool.drain();
    EXPECT_EQ(g_alive, 0) << "the pool held the only reference";
}

TEST(Create, AnyCallableServesAsTheInit)
{
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.drain();
    struct Plain : Ref {
        int value = 0;
    };
    int seen = 0;
    // The object is passed as the callable's first argument, followed by the rest: v is 3, so
    // value and seen become 3 and 3 > 0 accepts.
    Plain* made = engine::create(new Plain(), [&seen](Plain* p, int v) { p->value = seen = v; return v > 0; }, 3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->value, 3);
    // Here -1 > 0 is false, so the result is null.
    EXPECT_EQ(engine::create(new Plain(), [](Plain*, int v) { return v > 0; }, -1), nullptr);
    EXPECT_EQ(seen, 3);
    pool.drain();
}
