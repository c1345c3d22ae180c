/*
 * Holds the one shared set, built with its defaults at first call.
 */
#include "common/StartupValues.h"

namespace StartupSettings {

ProcessValues &values() {
    static ProcessValues v;
    return v;
}

} // namespace StartupSettings
