#include "common/ProcessState.h"

ProcessState &gProcess() {
    static ProcessState state;
    return state;
}
