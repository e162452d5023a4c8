/*
 * Gives each thread its own generator, at seed 1 until SRand.
 */
#include "platform/Rand.h"

namespace platform {
namespace {
thread_local MsvcRand t_rand;
}

int Rand() { return t_rand.Next(); }
void SRand(uint32_t seed) { t_rand.Seed(seed); }

}  // namespace platform
