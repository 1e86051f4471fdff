#pragma once

#include "Output.h"

#include <functional>
#include <string>
#include <vector>

namespace picturegen {

// One unit of work for a thread: draws and writes one or a few pictures.
struct Job {
    std::string name;
    std::function<void(Output&)> run;
};

// Every picture of the set, in a fixed order.
std::vector<Job> PictureJobs();
// Runs the jobs on the given number of threads; rethrows the first failure after all stopped.
void RunJobs(const std::vector<Job>& jobs, Output& output, int threads);

}  // namespace picturegen
