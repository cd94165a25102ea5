// The test build's switches, all off until a test sets one.
#include "solver/common/faults.h"

namespace morubira {

#ifdef MORUBIRA_SOLVER_TEST_SWITCHES
TSolverTestSwitches SolverTestSwitches;
#endif

}  // namespace morubira
