// The search states of a solve's sides (the encoding and CaDiCaL's clauses,
// our own solver's, the finder's board) run to hundreds of megabytes on
// large boards, and freeing them block by block took up to a third of a
// second after the answer was known. A solve whose caller ends its process
// right after leaves them to the process's end, which takes the memory back
// at once.
#pragma once

#include <memory>
#include <utility>

namespace morubira {

// Never frees state, and keeps it reachable, so that a leak checker does
// not count it lost.
void LeaveToProcessEnd(const void* state);

struct TStateDeleter {
    bool ProcessEndsAfter = false;

    template <class T>
    void operator()(T* state) const
    {
        if (ProcessEndsAfter)
            LeaveToProcessEnd(state);
        else
            delete state;
    }
};

template <class T>
using TStatePtr = std::unique_ptr<T, TStateDeleter>;

template <class T, class... TArgs>
TStatePtr<T> MakeState(bool processEndsAfter, TArgs&&... args)
{
    return TStatePtr<T>(new T(std::forward<TArgs>(args)...), TStateDeleter{processEndsAfter});
}

}  // namespace morubira
