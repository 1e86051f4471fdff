/*
 * Lists the drawing jobs of the whole picture set and spreads a job list over several threads.
 * Workers, the calling thread among them, take the next index from a shared atomic counter, so
 * jobs start in list order but may finish in any order. They share one Output, which is therefore
 * called from several threads at once.
 */
#include "PictureSet.h"

#include "Art.h"
#include "ControlsScreens.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace picturegen {

std::vector<Job> PictureJobs()
{
    std::vector<Job> jobs = {
        {"main font", MakeMainFont},
        {"route digits", MakeRouteFont},
        {"praise font", MakePraiseFont},
        {"effects sheet", MakeEffectSheet},
        {"ship", MakeShip},
        {"power gauge", MakeGauge},
        {"bonuses", MakeBonuses},
        {"sprite catalogue", WriteSpriteCatalogue},
        {"icons", MakeIcons},
        {"launcher picture", MakeLauncherPicture},
    };
    for (const AlienPicture& alien : AlienPictures()) {
        // The number is captured by value because the job runs long after the loop variable is
        // gone.
        jobs.push_back({"alien " + std::to_string(alien.number),
                        [number = alien.number](Output& out) { MakeAlienPicture(out, number); }});
    }
    for (const auto& [name, make] : BackgroundMakers()) {
        jobs.push_back({name, make});
    }
    for (const auto& [name, make] : MenuScreenMakers()) {
        jobs.push_back({name, make});
    }
    for (const auto& [name, make] : RouteScreenMakers()) {
        jobs.push_back({name, make});
    }
    for (const auto& [name, make] : ControlsScreenMakers()) {
        jobs.push_back({name, make});
    }
    return jobs;
}

void RunJobs(const std::vector<Job>& jobs, Output& output, int threads)
{
    std::atomic<size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto worker = [&] {
        // Each index is handed out once. With 3 jobs and 2 workers the counter ends at 5, since
        // each worker takes one index past the end before it leaves.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].run(output);
            } catch (...) {
                // Catching inside the loop lets the worker go on with the remaining jobs; an
                // exception that left a thread would end the program.
                std::lock_guard lock(failureMutex);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the caller works too: 4 threads means 3 extra ones.
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& thread : pool) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace picturegen
