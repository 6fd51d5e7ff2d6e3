// The status bar shows what the reporter reads, so a power-supply folder with
// mains only, odd entries or several batteries must still give a sane level.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "BatteryReporter.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

class PowerSupplyFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tolvane-power-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void supply(const std::string& name, const std::string& type, const std::string& capacity) {
        fs::create_directories(root_ / name);
        std::ofstream(root_ / name / "type") << type << "\n";
        if (!capacity.empty()) std::ofstream(root_ / name / "capacity") << capacity << "\n";
    }

    fs::path root_;
};

TEST_F(PowerSupplyFolder, NoBatteryReportsAFullCharge) {
    supply("AC", "Mains", "");
    EXPECT_EQ(readBatteryLevel(root_.string()), 100);
    EXPECT_EQ(readBatteryLevel((root_ / "absent").string()), 100);
}

TEST_F(PowerSupplyFolder, BatteriesAreAveragedAndBadEntriesSkipped) {
    supply("BAT0", "Battery", "40");
    supply("BAT1", "Battery", "81");
    supply("BAT2", "Battery", "unknown");
    supply("hidpp", "Battery", "");
    EXPECT_EQ(readBatteryLevel(root_.string()), 60);
}

TEST_F(PowerSupplyFolder, TheReporterReportsAtOnceAndStopsCleanly) {
    supply("BAT0", "Battery", "37");
    std::atomic<int> level{-1};
    {
        BatteryReporter reporter([&](int value) { level = value; }, 60.0, root_.string());
        EXPECT_EQ(level.load(), 37);
    }  // the destructor must not wait for the 60 s interval
}

}  // namespace
}  // namespace tolvane
