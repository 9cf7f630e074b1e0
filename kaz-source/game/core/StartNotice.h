#pragma once
// Lines the start-up has to tell the player (settings it could not use), shown at the top of
// the screen over whatever screen comes first, intro, menu or map, for a while after the start.
// An engine update of its own rather than a game module, so it draws in every container.
#include "engine/Updateable.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiSet;
    class iFontData;
} // namespace vyr

class cKazStartNotice : public vyr::iUpdateable
{
public:
    // The shortest time the lines stay on screen, in seconds; a longer text stays longer.
    static constexpr float kMinShowTime = 12.0f;
    // What a reader needs per character on top of a few seconds to notice the lines.
    static constexpr float kReadTimePerChar = 0.08f;
    static constexpr float kNoticeTime = 6.0f;
    // The lines are wrapped to this width of the 800-unit layout, centred on it.
    static constexpr float kTextWidth = 720.0f;

    cKazStartNotice(vyr::cGuiSet* apSet, vyr::iFontData* apFont, const vyr::tWStringVec& avLines);

    void OnDraw(float afFrameTime) override;

    bool IsShowing() const { return mfTimeLeft > 0; }
    // Stops drawing the lines at once: a later notice takes their place.
    void End() { mfTimeLeft = 0; }
    float GetShowTime() const { return mfShowTime; }
    // The rows as drawn, after wrapping.
    const vyr::tWStringVec& GetRows() const { return mvRows; }

private:
    vyr::cGuiSet* mpSet;
    vyr::iFontData* mpFont;
    vyr::tWStringVec mvRows;
    vyr::cVector2f mvFontSize;
    float mfShowTime;
    float mfTimeLeft;
};
