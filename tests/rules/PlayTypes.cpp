// Play's shared types as the house has them, held by the compiler: the round is a plain record of values that
// copies as a whole, and play's states and the tutorial's steps are scoped enums, so no number stands in for a
// name without a cast (and the casts are searched for).
#include "PlayRound.h"
#include "TutorialStep.h"

#include <type_traits>

namespace {
template <typename E>
constexpr bool kScoped = std::is_enum_v<E> && !std::is_convertible_v<E, int>;
} // namespace

static_assert(kScoped<PlayState>, "play's states are an enum class: code compares and assigns names");
static_assert(kScoped<TutorialStep>, "the tutorial's steps are an enum class: code compares and assigns names");
static_assert(std::is_aggregate_v<PlayRound> && !std::is_polymorphic_v<PlayRound>,
              "the round is a plain record: public fields, no constructors, no virtuals");
static_assert(std::is_copy_constructible_v<PlayRound> && std::is_copy_assignable_v<PlayRound>,
              "the round is a plain record: it copies as values");
