/*
 * Switches Qt's hash seed to its deterministic value for the whole process.
 */
#include "platform/core/hashing.h"

#include <QHashFunctions>

namespace tv {

void UseDeterministicHashing() { QHashSeed::setDeterministicGlobalSeed(); }

} // namespace tv
