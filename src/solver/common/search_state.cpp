#include "solver/common/search_state.h"

#include <mutex>
#include <vector>

namespace morubira {

void LeaveToProcessEnd(const void* state)
{
    // Made once and never destroyed: nothing is freed at the process's end.
    static std::mutex* const lock = new std::mutex;
    static std::vector<const void*>* const left = new std::vector<const void*>;
    const std::lock_guard<std::mutex> hold(*lock);
    left->push_back(state);
}

}  // namespace morubira
