#pragma once
// The engine's one pi, in the float precision every angle here is kept in.
namespace vyr
{
    constexpr float kfPi = 3.14159265f;
    constexpr float kfTwoPi = 2 * kfPi;
} // namespace vyr
