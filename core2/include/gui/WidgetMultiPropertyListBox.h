#pragma once
// A list box with a header row of column labels; each column shows one property of the
// items, a text or a small image.
#include <vector>

#include "gui/WidgetListBoxBase.h"

namespace vyr
{
    class cWidgetLabel;

    class cWidgetMultiPropertyListBox : public iWidgetListBoxBase
    {
    public:
        cWidgetMultiPropertyListBox(cGuiSet* apSet, cGuiSkin* apSkin);
        // Destroys the header labels unless the set is going away.
        ~cWidgetMultiPropertyListBox() override;

        void AddColumn(const tString& asName, int alPropertyIndex,
                       eFontAlign aAlign = eFontAlign_Left);
        // Never narrower than the column's name.
        void SetColumnWidth(int alColumn, float afWidth);
        void UpdateColumns();
        int GetColumnNum() const { return static_cast<int>(mvColumns.size()); }
        // Null outside the list.
        cWidgetLabel* GetColumnLabel(int alColumn) const;

    protected:
        void OnLoadGraphics() override;
        cVector3f GetItemStartPos() override;
        void DrawItems(float afTimeStep, cGuiClipRegion* apClipRegion) override;

    private:
        struct cSubList
        {
            tString msName;
            int mlPropertyIndex;
            eFontAlign mAlign;
        };
        std::vector<cSubList> mvColumns;
        std::vector<cWidgetLabel*> mvColumnLabels;
        float mfIconSize;
    };
} // namespace vyr
