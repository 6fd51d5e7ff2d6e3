/*
 * Polls the battery level and passes it to a callback, first from the constructor and then from a
 * thread that sleeps on a condition variable between reports. The destructor sets stopping_, wakes
 * the thread and joins it.
 */
#include "BatteryReporter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace tolvane {
namespace {

std::string firstLineOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

int readBatteryLevel(const std::string& powerSupplyDir) {
    std::error_code error;
    int sum = 0;
    int count = 0;
    // A folder that cannot be opened yields an empty loop, which ends in the 100 below.
    for (const auto& entry : std::filesystem::directory_iterator(powerSupplyDir, error)) {
        if (firstLineOf(entry.path() / "type") != "Battery") continue;
        const std::string capacity = firstLineOf(entry.path() / "capacity");
        try {
            size_t used = 0;
            const int level = std::stoi(capacity, &used);
            if (used == 0) continue;
            sum += std::clamp(level, 0, 100);
            ++count;
        } catch (const std::exception&) {
            // An unreadable capacity (a battery being removed) is skipped.
        }
    }
    // Whole-number mean: 80 and 55 give 135 / 2 = 67.
    return count == 0 ? 100 : sum / count;
}

BatteryReporter::BatteryReporter(Report report, double intervalSec, std::string powerSupplyDir)
    : report_(std::move(report)),
      intervalSec_(intervalSec > 0 ? intervalSec : 30.0),
      powerSupplyDir_(std::move(powerSupplyDir)) {
    // Runs before the thread exists, so this call cannot overlap one from run().
    report_(readBatteryLevel(powerSupplyDir_));
    thread_ = std::thread([this] { run(); });
}

BatteryReporter::~BatteryReporter() {
    {
        // Setting the flag under the mutex keeps the wake-up from falling between run()'s check
        // and its sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BatteryReporter::run() {
    const auto interval = std::chrono::duration<double>(intervalSec_);
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, interval, [this] { return stopping_; })) {
        // The lock is released while reading and reporting, so a slow callback does not hold up
        // setting stopping_.
        lock.unlock();
        report_(readBatteryLevel(powerSupplyDir_));
        lock.lock();
    }
}

}  // namespace tolvane
