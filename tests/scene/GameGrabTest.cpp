// The outcome of a grab: toys carried above the top are caught, each shown in a prize popup and stored (or
// turned into cubes), and the end of the chain restocks, counts the mission, may arm the banner reward and
// may ask for an interstitial. Also the count-ups, the special toy, the mission and the bonus room.
#include "GameSceneFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// Indices into toyList of toys with different numbers that the player does not own.
std::vector<size_t> freshToys(GameScene* game, size_t count)
{
    // The indices come out in rising order and stay valid only while toyList is unchanged. The
    // result can be shorter than count when the machine holds too few suitable toys.
    std::vector<size_t> picked;
    std::vector<int> numbers;
    for (size_t i = 0; i < game->toyList.size() && picked.size() < count; ++i) {
        int t = game->toyList[i].toyNumber;
        if (std::find(numbers.begin(), numbers.end(), t) != numbers.end()) continue;
        // The special toy pays cubes and ends its special status when caught, which would disturb
        // the amounts and states the tests check.
        if (t == game->round.specialToy) continue;
        // toyCount is indexed from zero while toy numbers start at one. An owned toy would be
        // turned into cubes instead of being stored.
        if (DataManager::getInstance()->toyCount[t - 1] != 0) continue;
        numbers.push_back(t);
        picked.push_back(i);
    }
    return picked;
}

// The last line of the open prize's plate: what became of the toy.
std::string prizeNote(GameScene* game)
{
    // A missing popup or label gives a readable marker, so a failed comparison prints what was
    // absent instead of stopping on a null pointer.
    Sprite* panel = game->popup.panel();
    if (!panel) return "(no prize popup)";
    auto* note = dynamic_cast<Label*>(panel->getChildByName("prize-note"));
    return note ? note->getString() : "(no note)";
}
} // namespace

TEST_F(GameSceneTest, TwoToysInOneGrabShowTwoPopupsInOrderAndEachIsSavedAtOnce)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    // Set away from zero so that the check for 0 below proves that a catch clears the failures.
    game->round.failCount = 3;
    std::vector<size_t> two = freshToys(game, 2);
    ASSERT_EQ(two.size(), 2u);
    int first = game->toyList[two[0]].toyNumber, second = game->toyList[two[1]].toyNumber;
    if (two[0] > two[1]) std::swap(first, second);  // the popups follow toyList's order
    int inMachine = game->round.toysInMachine;
    carryOut({two[0], two[1]});
    frames(1);
    // Both toys are counted as caught, taken off the machine's number and added to the mission in
    // this one frame, but storing goes popup by popup. So caughtThisGrab is already 2 while the
    // second toy's count is still 0.
    ASSERT_EQ(game->round.playState, PlayState::Prize);
    EXPECT_EQ(game->round.failCount, 0);
    EXPECT_EQ(game->round.caughtThisGrab, 2);
    EXPECT_EQ(game->round.toysInMachine, inMachine - 2);
    EXPECT_EQ(game->round.missionCount, 2);
    // The first popup has stored the first toy, and the store has it already.
    EXPECT_EQ(dm()->toyCount[first - 1], 1);
    EXPECT_EQ(dm()->toyCount[second - 1], 0);
    EXPECT_EQ(store()->getIntegerForKey(("Toy" + std::to_string(first)).c_str()), 1);
    EXPECT_EQ(dm()->rooms[0].slotToy[0], first);
    // caughtToys holds only the toys still waiting for a popup; the one on show has already been
    // taken off.
    ASSERT_EQ(game->round.caughtToys.size(), 1u);
    EXPECT_EQ(game->round.caughtToys[0], second);
    EXPECT_EQ(prizeNote(game), "Added to your collection!");

    game->doClose();
    // Closing a popup takes effect after about half a second, so 35 frames are enough for the next
    // prize, or the end of the chain, to arrive.
    frames(35);
    EXPECT_EQ(game->round.playState, PlayState::Prize);
    EXPECT_EQ(dm()->rooms[0].slotToy[1], second);
    EXPECT_EQ(store()->getIntegerForKey(("Toy" + std::to_string(second)).c_str()), 1);
    game->doClose();
    frames(35);
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_EQ(game->round.prizeCount, 2);
    EXPECT_EQ(dm()->gcCollector, 2);
    EXPECT_EQ(store()->getIntegerForKey("GCCatcher"), 2);
}

TEST_F(GameSceneTest, TheBannerRewardArmsOnlyWhenAChainEndsAtExactlyFivePrizes)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    // One catch takes this from 4 to exactly 5.
    game->round.prizeCount = 4;
    std::vector<size_t> one = freshToys(game, 1);
    carryOut({one[0]});
    frames(1);
    closeAllPrizes();
    EXPECT_EQ(game->round.prizeCount, 5);
    EXPECT_TRUE(game->round.bannerRewardArmed);
    EXPECT_EQ(game->hud.goldNotice->getOpacity(), 255);

    // The next chain disarms it (4 -> 6 never arms).
    game->round.prizeCount = 4;
    ASSERT_TRUE(waitAiming());
    std::vector<size_t> two = freshToys(game, 2);
    ASSERT_EQ(two.size(), 2u);
    carryOut({two[0], two[1]});
    frames(1);
    closeAllPrizes();
    // The total is compared once, when the chain ends, not after each toy: 4 + 2 gives 6, so the 5
    // passed on the way arms nothing.
    EXPECT_EQ(game->round.prizeCount, 6);
    EXPECT_FALSE(game->round.bannerRewardArmed);
}

TEST_F(GameSceneTest, AnInterstitialIsAskedForAtPlayCounts15And25And35)
{
    PlayHost host;
    // Installed before the scene is entered, so that the requests made during play reach this host
    // and can be counted.
    HostBridge::install(&host);
    enter(11);
    ASSERT_TRUE(waitAiming());
    struct Case {
        int before;
        int shows;
    };
    // The end of a chain adds one to the counter before the test for an interstitial: 14 becomes
    // 15 and asks, while 15 becomes 16 and does not.
    for (const Case& c : {Case{13, 0}, Case{14, 1}, Case{15, 0}, Case{24, 1}, Case{30, 0}, Case{34, 1}}) {
        // A catch may leave the machine at its restock level, so the next case may first have to
        // wait for a refill and a new crane.
        ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming && game->round.hasCrane; }, 900));
        frames(130);
        dm()->playCounter = c.before;
        // The host's count runs on over all the cases, so only the difference from this value
        // belongs to the present one.
        int asked = host.count("JniopenAdmob");
        std::vector<size_t> one = freshToys(game, 1);
        ASSERT_EQ(one.size(), 1u);
        carryOut({one[0]});
        frames(1);
        closeAllPrizes();
        EXPECT_EQ(dm()->playCounter, c.before + 1);
        EXPECT_EQ(host.count("JniopenAdmob") - asked, c.shows) << "play count " << c.before + 1;
    }
}

TEST_F(GameSceneTest, AChainThatLeavesTheRestockLevelRefillsTheMachine)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    // One above the level, so that a single catch lands exactly on it.
    game->round.toysInMachine = game->round.restockLevel + 1;
    std::vector<size_t> one = freshToys(game, 1);
    carryOut({one[0]});
    frames(1);
    EXPECT_EQ(game->round.toysInMachine, game->round.restockLevel);
    closeAllPrizes();
    EXPECT_EQ(game->round.playState, PlayState::Filling);
    // The refill adds a full starting load to what is left, and the number already includes it
    // while the state is still Filling.
    EXPECT_EQ(game->round.toysInMachine, game->round.restockLevel + game->round.startToyCount);
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming; }, 400));
}

TEST_F(GameSceneTest, TheSpecialToyPaysThirtyCubesAndANewOneIsChosenAtTheChainsEnd)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    // The list's size stands for "not found"; the assertion after the loop relies on it.
    size_t special = game->toyList.size();
    for (size_t i = 0; i < game->toyList.size(); ++i)
        if (game->toyList[i].toyNumber == game->round.specialToy) special = i;
    ASSERT_LT(special, game->toyList.size());
    int cube = dm()->cube;
    carryOut({special});
    frames(1);
    ASSERT_EQ(game->round.playState, PlayState::Prize);
    EXPECT_EQ(game->round.specialToy, 0);
    frames(110);
    // Cubes move from pendingCubes to the saved total as they count up, so the sum of the two
    // shows what was credited however far that has gone. Here 111 frames have passed, short of the
    // 120 that make 2 s; after 20 more the payment is in.
    EXPECT_EQ(game->round.pendingCubes + (dm()->cube - cube), 0);  // not yet: it pays after 2 s
    frames(20);
    EXPECT_EQ(game->round.pendingCubes + (dm()->cube - cube), 30);
    frames(100);  // thirty steps of one, every third tick
    EXPECT_EQ(dm()->cube, cube + 30);
    EXPECT_EQ(store()->getIntegerForKey("Cube"), cube + 30);
    closeAllPrizes();
    EXPECT_NE(game->round.specialToy, 0);
}

TEST_F(GameSceneTest, APendingAmountOf137CountsUpIn43Steps)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    int cube = dm()->cube;
    game->round.pendingCubes = 137;
    std::vector<int> steps;
    int last = dm()->cube;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        // The total moves only on every third tick, so frames without a change are skipped and
        // each entry is one step. 43 steps need about 129 frames, which fit in the 200.
        if (dm()->cube != last) {
            steps.push_back(dm()->cube - last);
            last = dm()->cube;
        }
    }
    // Two steps of 20 bring 137 down to 97, fourteen of 5 bring that to 27, and twenty-seven of 1
    // finish it: 2 + 14 + 27 = 43.
    ASSERT_EQ(steps.size(), 43u);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 20), 2);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 5), 14);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), 27);
    EXPECT_EQ(steps.front(), 20);
    EXPECT_EQ(steps.back(), 1);
    EXPECT_EQ(dm()->cube, cube + 137);
    EXPECT_EQ(game->hud.cubeText, std::to_string(cube + 137));
    EXPECT_EQ(store()->getIntegerForKey("Cube"), cube + 137);
}

TEST_F(GameSceneTest, ADuplicateWorth28ShowsFiveBigAndThreeSmallCubesAndPaysOnClose)
{
    int t = GameData::machineToys(11)[2];
    ASSERT_EQ(GameData::toy(t)->cubeValue, 28);
    // Owned before the scene starts, so that catching the same number again makes it a duplicate.
    enter(11, [t](DataManager& d) { ASSERT_EQ(d.AddToy(t), 1); });
    ASSERT_TRUE(waitAiming());
    game->toyList[0].toyNumber = t;
    // If the same number were also the special toy, its thirty cubes would mix with the 28 under
    // test; -1 matches no toy.
    if (game->round.specialToy == t) game->round.specialToy = -1;
    int cube = dm()->cube;
    carryOut({0});
    frames(1);
    ASSERT_EQ(game->round.playState, PlayState::Prize);
    ASSERT_TRUE(game->prize.btnPrizeDone);
    EXPECT_FALSE(game->prize.btnPrizeDone->isEnabled());
    EXPECT_EQ(prizeNote(game), "Already yours: it turns into cubes");

    // Until the cubes are made, the back key does nothing: nothing stale is credited, nothing is cut short.
    frames(30);
    backKey();
    EXPECT_EQ(game->round.playState, PlayState::Prize);
    EXPECT_EQ(game->round.pendingCubes, 0);

    ASSERT_TRUE(runUntil([&] { return game->prize.btnPrizeDone && game->prize.btnPrizeDone->isEnabled(); }, 300));
    EXPECT_EQ(game->round.duplicateCubes, 28);
    int big = 0, small = 0;
    // Tag 2 marks a big cube and tag 1 a small one. With a big one worth 5 and a small one worth
    // 1, 5 x 5 + 3 x 1 makes the 28.
    for (Node* n : game->effectLayer->getChildren()) {
        if (n->getTag() == 2) ++big;
        if (n->getTag() == 1) ++small;
    }
    EXPECT_EQ(big, 5);
    EXPECT_EQ(small, 3);

    backKey();
    // Closing moves the amount from duplicateCubes to pendingCubes and leaves zero behind, which
    // is why a repeated close has nothing more to credit.
    EXPECT_EQ(game->round.pendingCubes, 28);
    EXPECT_EQ(game->round.duplicateCubes, 0);
    // A second close in the half second before the chain ends credits nothing more.
    backKey();
    frames(200);
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_EQ(dm()->cube, cube + 28);
    EXPECT_TRUE(game->effectLayer->getChildren().empty());
}

TEST_F(GameSceneTest, TheMissionPays500OnceAndThenReadsClear)
{
    enter(11, [](DataManager& d) {
        d.dailyCheckReward = 1;
        d.SaveDaily();
    });
    ASSERT_TRUE(waitAiming());
    // One short of the target, so that the next catch completes the mission.
    game->round.missionCount = game->round.missionTarget - 1;
    int cube = dm()->cube;
    std::vector<size_t> one = freshToys(game, 1);
    carryOut({one[0]});
    frames(1);
    closeAllPrizes();
    EXPECT_FALSE(game->round.missionActive);
    EXPECT_EQ(store()->getIntegerForKey("DailyCheckReward"), 0);
    // The banner, the party and the return to aiming are awaited in turn, because each state gives
    // way to the next by itself.
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::MissionBanner; }, 60));
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::MissionParty; }, 90));
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming; }, 200));
    EXPECT_TRUE(game->round.hasCrane);
    // Long enough for the whole 500 to count up, since large amounts go in steps of 20 first.
    frames(400);
    EXPECT_EQ(dm()->cube, cube + 500);
    EXPECT_EQ(game->hud.missionText, "Clear");

    // Another catch does not clear it again.
    ASSERT_TRUE(waitAiming());
    std::vector<size_t> again = freshToys(game, 1);
    carryOut({again[0]});
    frames(1);
    closeAllPrizes();
    frames(300);
    EXPECT_EQ(dm()->cube, cube + 500);
    EXPECT_NE(game->round.playState, PlayState::MissionBanner);
}

TEST_F(GameSceneTest, ACompletedMachineOpensItsBonusRoomOnce)
{
    enter(11, [](DataManager& d) {
        for (int t : GameData::machineToys(11)) d.AddToy(t);
    });
    // Machines and rooms are indexed from zero: machines[10] is machine 11, and rooms[20] is saved
    // under Room21State.
    ASSERT_EQ(dm()->machines[10].caughtCount, 8);
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::BonusRoom; }, 400));
    EXPECT_EQ(dm()->rooms[20].state, 1);
    EXPECT_EQ(store()->getIntegerForKey("Room21State"), 1);
    EXPECT_EQ(dm()->gcComplete, 1);
    ASSERT_NE(game->popup.panel(), nullptr);
    game->doClose();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    // The new crane's entry does not show it again.
    frames(200);
    EXPECT_NE(game->round.playState, PlayState::BonusRoom);
    EXPECT_EQ(dm()->gcComplete, 1);
}

TEST_F(GameSceneTest, ChoosingASpecialToyInAnEmptyMachineDoesNothing)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    emptyMachine();
    // Zero means that no toy is special, so any choice made from the empty list would show as a
    // change.
    game->round.specialToy = 0;
    game->doSpecialToy();
    EXPECT_EQ(game->round.specialToy, 0);
}

TEST_F(GameSceneTest, AToyWithNoPlaceLeftIsShownButLost)
{
    enter(11, [](DataManager& d) {
        // Fills all ten slots of the first room and then the whole box with distinct numbers, and
        // marks each as owned so that the counts agree with the places.
        int toy = 200;
        for (int s = 0; s < 10; ++s) d.rooms[0].slotToy[s] = toy++;
        for (stBoxInfo& slot : d.box) slot.toy = toy++;
        for (int t = 200; t < toy; ++t) d.toyCount[t - 1] = 1;
    });
    ASSERT_TRUE(waitAiming());
    std::vector<size_t> one = freshToys(game, 1);
    int t = game->toyList[one[0]].toyNumber;
    carryOut({one[0]});
    frames(1);
    ASSERT_EQ(game->round.playState, PlayState::Prize);
    EXPECT_EQ(dm()->toyCount[t - 1], 0);
    EXPECT_EQ(prizeNote(game), "No place left for it");
    // A toy that could not be stored does not count as a prize, so it brings the banner reward no
    // closer.
    EXPECT_EQ(game->round.prizeCount, 0);
    EXPECT_FALSE(game->round.prizeStars);
    closeAllPrizes();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
}
