/*
 * The choice is made at each call, so references taken before an adoption still name the local
 * state.
 */
#include "platform/shared_state.h"

namespace machine {
namespace {

SharedState* adopted = nullptr;

}  // namespace

SharedState& shared() {
    if (adopted) return *adopted;
    static SharedState own{};
    return own;
}

void adoptShared(SharedState* state) {
    adopted = state;
}

}  // namespace machine
