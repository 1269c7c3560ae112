// A fresh game-state record per test: its own temporary store, a virtual clock, a fixed seed, English names
// and no host, so no test sees another's leftovers or the wall clock.
#pragma once

#include "DataManager.h"
#include "GameData.h"
#include "tests/support/FreshGame.h"
#include "tests/support/Sandbox.h"

#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

class GameStateTest : public ::testing::Test {
protected:
    static constexpr int64_t kNow = testsupport::kGameNow;

    void SetUp() override
    {
        ASSERT_TRUE(_sandbox.ok());
        _dir = _sandbox.path();
        ASSERT_TRUE(testsupport::startFreshGame(_dir, "x.sqlite", 7));
    }

    void TearDown() override { testsupport::endGame(); }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // Switches to a new, empty store file in the test's folder.
    void emptyStore(const std::string& name) { ASSERT_TRUE(engine::UserDefault::openAt(_dir + "/" + name + ".sqlite")); }

    // A record built anew from the store, as at start-up.
    static DataManager* fresh()
    {
        DataManager::releaseInstance();
        return DataManager::getInstance();
    }

    // Noon local time of a calendar day: the daily check reads the device's local date.
    static int64_t localNoon(int year, int month, int day)
    {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = 12;
        t.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&t));
    }

    // Everything the store carries between runs, as text, so two records can be compared whole.
    static std::string persistedState(const DataManager& dm)
    {
        std::ostringstream out;
        out << "crane " << dm.craneType << " gc " << dm.gcCollector << ' ' << dm.gcComplete << ' ' << dm.gcCatcher
            << ' ' << dm.gcShare << " opt " << dm.bgmOff << dm.soundOff << dm.notiOff << dm.reviewDone << " gold "
            << dm.gold << " cube " << dm.cube << " daily " << dm.dailyCheck << ' ' << dm.dailyCheckReward << '\n';
        for (const stRoomInfo& room : dm.rooms) {
            out << "room " << room.number << " state " << room.state << " lock " << room.lock << ':';
            for (int s = 0; s < DataManager::kRoomSlots; ++s)
                out << ' ' << room.slotToy[s] << '@' << room.slotPos[s].x << ',' << room.slotPos[s].y << '/'
                    << room.slotFlip[s];
            out << '\n';
        }
        for (const stBoxInfo& slot : dm.box) out << "box " << slot.toy << '\n';
        for (const stMachineInfo& m : dm.machines)
            out << "machine " << m.number << ' ' << m.state << ' ' << m.time << ' ' << m.unlocked << ' '
                << m.caughtCount << '\n';
        for (const stCraneInfo& c : dm.cranes) out << "crane " << c.level << ' ' << c.trialPlays << '\n';
        for (int t = 0; t < DataManager::kToys; ++t)
            if (dm.toyCount[t]) out << "toy " << t + 1 << 'x' << dm.toyCount[t] << '\n';
        return out.str();
    }

    // The rules every load must leave standing, whatever the store held. Empty when they all hold.
    static std::string brokenInvariants(const DataManager& dm)
    {
        std::ostringstream out;
        if (dm.rooms[0].state != 1 && dm.rooms[0].state != 2) out << "room 1 not open; ";
        if (dm.cranes[0].level < 1) out << "crane 1 not owned; ";
        if (dm.craneType < 1 || dm.craneType > DataManager::kCranes) out << "craneType " << dm.craneType << "; ";
        const stMachineInfo& free = dm.machines[DataManager::kMachines - 1];
        if (free.state == 0 || free.unlocked != 1) out << "machine 11 not open; ";
        std::set<int> seen;
        auto place = [&](int toy, const char* where) {
            if (toy == 0) return;
            if (toy < 1 || toy > DataManager::kToys) out << where << " holds " << toy << "; ";
            else if (!seen.insert(toy).second) out << "toy " << toy << " twice; ";
            else if (dm.toyCount[toy - 1] < 1) out << "toy " << toy << " placed but not owned; ";
        };
        for (const stRoomInfo& room : dm.rooms) {
            int held = 0;
            for (int toy : room.slotToy) {
                place(toy, "room");
                if (toy > 0) ++held;
            }
            if (room.state < 0 || room.state > 2) out << "room " << room.number << " state " << room.state << "; ";
            if (held == 10 && room.state != 2) out << "full room " << room.number << " not state 2; ";
            if (held >= 1 && held <= 9 && room.state != 1) out << "room " << room.number << " not state 1; ";
            if (held == 0 && room.state == 2) out << "empty room " << room.number << " in state 2; ";
            for (int flip : room.slotFlip)
                if (flip != 0 && flip != 1) out << "flip " << flip << "; ";
        }
        for (const stBoxInfo& slot : dm.box) place(slot.toy, "box");
        for (const stMachineInfo& m : dm.machines)
            if (m.state < 0 || m.state > 3) out << "machine " << m.number << " state " << m.state << "; ";
        for (int count : dm.toyCount)
            if (count < 0) out << "negative toy count; ";
        return out.str();
    }

private:
    testsupport::Sandbox _sandbox{"grabbaroo-state"};
    std::string _dir;
};
