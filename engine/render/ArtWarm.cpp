/*
 * Keeps a single flag, so several requests before a take() merge into one; the reset hook drops a
 * pending request.
 */
#include "engine/render/ArtWarm.h"

#include "engine/testing/ResetRegistry.h"

namespace engine {
namespace {
bool g_requested = false;  // main thread only
}

void ArtWarm::request() { g_requested = true; }

bool ArtWarm::take() {
    const bool was = g_requested;
    g_requested = false;
    return was;
}

WM_HARNESS_RESET(ArtWarm, [] { ArtWarm::take(); });

}  // namespace engine
