// Time-based economy: coins refilled while away, the one-second refill tick, the video boost, the seconds to
// full coins and the daily streak. Every "now" is the engine clock; times are 64-bit throughout.
#include "Economy.h"

#include "CloudKeyManager.h"
#include "DataManager.h"
#include "TextFormat.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <climits>
#include <ctime>

namespace {
constexpr int kPeriodSeconds = 10;
constexpr int kBoostPeriodSeconds = 5;
constexpr int kBoostSeconds = 3600;

// a - b, or empty when it does not fit (only a tampered stored time gets there).
std::optional<int64_t> difference(int64_t a, int64_t b)
{
    int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result)) return std::nullopt;
    return result;
}

int64_t storedTime(const char* key)
{
    return LeadingInt64(engine::UserDefault::getInstance()->getStringForKey(key)).value_or(0);
}

int clampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}
} // namespace

void DataManager::SetEndGold()
{
    endTime = storedTime("EndTime");
    if (gold > kGoldCap - 1) return;
    int64_t now = engine::Clock::now();
    std::optional<int64_t> elapsed = difference(now, endTime);
    int64_t periods = elapsed ? *elapsed / kPeriodSeconds : INT64_MAX / kPeriodSeconds;
    if (periods <= 0) return;
    gold = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(gold) + periods, kGoldCap));
    // Credit this absence once: the coins are stored and the last-save time moves on by the periods paid,
    // keeping the part of a period that has not finished yet.
    endTime = elapsed ? endTime + periods * kPeriodSeconds : now;
    engine::UserDefault::Batch batch;
    engine::UserDefault::getInstance()->setIntegerForKey("Gold", gold);
    SaveEndTime();
}

void DataManager::SetADTime()
{
    adTime = storedTime("ADTime");
    std::optional<int64_t> left = difference(adTime, engine::Clock::now());
    adBoostRemaining = left ? clampToInt(*left) : (adTime < 0 ? INT_MIN : INT_MAX);
}

void DataManager::SetNotiTime()
{
    if (gold >= kGoldCap) secondsToFullCoins = 0;
    else secondsToFullCoins = clampToInt(2000 - 10 * static_cast<int64_t>(gold));
}

void DataManager::StartAdBoost()
{
    coinRefillSeconds = kBoostPeriodSeconds;
    adTime = engine::Clock::now() + kBoostSeconds;
    SaveADTime();
    SetADTime();
    refillElapsed = 0;
}

void DataManager::SettingDaily()
{
    std::time_t now = static_cast<std::time_t>(engine::Clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    int month = local.tm_mon + 1;
    int day = local.tm_mday;
    engine::log("%d-%d", month, day);

    int streak = (dailyCheck / 10000) % 10;
    int storedMonth = (dailyCheck / 100) % 100;
    int storedDay = dailyCheck % 100;
    int storedDate = dailyCheck % 10000;

    if (streak != 0) {
        if (storedMonth * 100 + storedDay == month * 100 + day) return;  // today is already counted
        static constexpr int kMonthEnds[] = {131, 228, 229, 331, 430, 531, 630, 731, 831, 930, 1031, 1130, 1231};
        bool afterMonthEnd = day == 1 && std::find(std::begin(kMonthEnds), std::end(kMonthEnds), storedDate) !=
                                             std::end(kMonthEnds);
        if ((storedMonth == month && day - 1 == storedDay) || afterMonthEnd) {
            streak += 1;
            dailyCheck = streak * 10000 + month * 100 + day;
            dailyCheckReward = 1;
            SaveDaily();
            return;
        }
    }
    dailyCheck = 10000 + month * 100 + day;
    dailyCheckReward = 1;
    SaveDaily();
}

namespace Economy {

void RefillTick(RefillScene scene) { RefillTick(*DataManager::getInstance(), scene); }

void RefillTick(DataManager& dm, RefillScene scene)
{
    // A cloud copy has just been restored into the store and the game restarts from it on the lobby's next
    // tick: a coin saved now would write the old gold over the restored one.
    if (CloudKeyManager::getInstance()->loadEnded) return;
    if (scene != RefillScene::Room && dm.adAvailable == 0) dm.CanShowAd();
    int period = kPeriodSeconds;
    if (dm.adBoostRemaining >= 1) {
        dm.adBoostRemaining -= 1;
        period = kBoostPeriodSeconds;
    } else if (scene == RefillScene::Play) {
        dm.adBoostRemaining = 0;
    }
    dm.coinRefillSeconds = period;
    dm.refillElapsed += 1;
    dm.refillCountdown = std::max(0, dm.coinRefillSeconds - dm.refillElapsed);
    // "Reached or passed": a period that shrank to 5 s under a count already above 5 still pays.
    if (dm.refillElapsed >= dm.coinRefillSeconds) {
        dm.refillElapsed = 0;
        if (dm.gold <= DataManager::kGoldCap - 1) {
            dm.gold += dm.coinsPerRefill;
            dm.SaveGold();
        }
    }
}

std::string GoldText(const DataManager& dm)
{
    if (dm.gold <= DataManager::kGoldCap - 1) return TextFormat("%d (%d s)", dm.gold, dm.refillCountdown);
    return TextFormat("%d", dm.gold);
}

std::string BoostText(const DataManager& dm)
{
    if (dm.adBoostRemaining < 1) return {};
    return TextFormat("%02d:%02d", (dm.adBoostRemaining / 60) % 60, dm.adBoostRemaining % 60);
}

bool BoostActive(const DataManager& dm) { return dm.coinRefillSeconds == kBoostPeriodSeconds; }

} // namespace Economy
