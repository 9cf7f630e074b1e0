#pragma once
// Starts a new game for cKazBase::StartGame: the load picture, every module reset, the start
// map chosen and loaded, and the modules told the game started.
#include "core/GameStart.h"

class cKazGameStarter final : public iKazGameStart
{
public:
    bool StartGame(const vyr::tString& asMapFile, const vyr::tString& asMapFolder,
                   const vyr::tString& asStartPos) override;
};
