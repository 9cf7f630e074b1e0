#pragma once
// Lines the start-up has to tell the player (settings it could not use), shown at the top of
// the screen over whatever screen comes first, intro, menu or map, for a while after the start.
// An engine update of its own rather than a game module, so it draws in every container.
#include "engine/Updateable.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiSet;
    class iFontData;
} // namespace vyr

class cKazStartNotice : public vyr::iUpdateable
{
public:
    // How long the lines stay, in seconds of game time.
    static constexpr float kShowTime = 12.0f;

    cKazStartNotice(vyr::cGuiSet* apSet, vyr::iFontData* apFont, const vyr::tWStringVec& avLines);

    void Update(float afTimeStep) override;
    void OnDraw(float afFrameTime) override;

    bool IsShowing() const { return mfTimeLeft > 0; }

private:
    vyr::cGuiSet* mpSet;
    vyr::iFontData* mpFont;
    vyr::tWStringVec mvLines;
    float mfTimeLeft;
};
