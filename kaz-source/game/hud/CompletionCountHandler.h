#pragma once
// What each rewarded act is worth towards a map's completion: a quest, a puzzle item, a note,
// a diary, a flashback and a chest. The map adds the values and reports every gain here; the
// module shows nothing of it.
#include "core/KazUpdateable.h"
#include "core/WorldCompletion.h"

namespace vyr
{
    class iFontData;
}

class cKazCompletionCountHandler : public iKazUpdateable, public iKazWorldCompletion
{
public:
    cKazCompletionCountHandler();
    ~cKazCompletionCountHandler() override;

    void OnStart() override {}
    void OnDraw(float) override {}
    void Update(float) override {}
    void Reset() override;
    void LoadFonts() override;

    int GetChestCompletionValue() const override { return mlChestCompletionValue; }
    int GetFlashbackCompletionValue() const override { return mlFlashbackCompletionValue; }
    int GetQuestCompletionValue() const override { return mlQuestCompletionValue; }
    int GetEntityCompletionValue(iKazEntity* apEntity) const override;
    // There is no display of it.
    void ShowCompletionIncrease(float afPrevious, float afNew, float afDelay) override;

    int mlQuestCompletionValue;
    int mlItemCompletionValue;
    int mlNoteCompletionValue;
    int mlDiaryCompletionValue;
    int mlFlashbackCompletionValue;
    int mlChestCompletionValue;

    bool mbShowing;
    float mfPrevious;
    float mfNew;
    float mfDelay;
    float mfTime;

private:
    vyr::iFontData* mpFont;
};
