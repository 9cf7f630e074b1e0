#pragma once
// What the help functions ask of the game above the core (control/CoreQueries.h implements
// it): the current map's frame drawn once behind a screen, with the whole HUD or the helpers'
// drawing only.
class iKazBackgroundScreen
{
public:
    virtual ~iKazBackgroundScreen() = default;

    virtual void RenderBackgroundScreen(bool abDrawFullHud) = 0;
};
