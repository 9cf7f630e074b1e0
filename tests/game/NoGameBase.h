#pragma once
// gpBase for the length of a test: a base that never started a game, so game code built
// without the harness reaches its hooks' do-nothing answers.
#include "core/KazBase.h"

namespace vyrtest
{
    struct cNoGameBase
    {
        cNoGameBase() { gpBase = &mBase; }
        ~cNoGameBase() { gpBase = nullptr; }
        cNoGameBase(const cNoGameBase&) = delete;
        cNoGameBase& operator=(const cNoGameBase&) = delete;
        cKazBase mBase;
    };
} // namespace vyrtest
