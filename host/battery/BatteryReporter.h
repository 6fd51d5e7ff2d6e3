#pragma once
// The host's battery entry point for the desktop: a background thread reads the
// laptop battery from the kernel's power-supply folder and hands the level to a
// callback (the game's setPowerStatus, which stores it in an atomic int). A
// desktop without a battery reports 100 so the status bar shows a full charge.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tolvane {

// The charge in percent (0..100) of the batteries under powerSupplyDir (normally
// "/sys/class/power_supply"): the mean of every entry whose "type" is "Battery"
// and whose "capacity" reads as a number; 100 when there is none.
int readBatteryLevel(const std::string& powerSupplyDir);

class BatteryReporter {
public:
    using Report = std::function<void(int level)>;

    // Reports once at once, then every intervalSec from a background thread.
    BatteryReporter(Report report, double intervalSec = 30.0, std::string powerSupplyDir = "/sys/class/power_supply");
    // Stops the thread and waits for it.
    ~BatteryReporter();
    BatteryReporter(const BatteryReporter&) = delete;
    BatteryReporter& operator=(const BatteryReporter&) = delete;

private:
    void run();

    Report report_;
    double intervalSec_;
    std::string powerSupplyDir_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tolvane
