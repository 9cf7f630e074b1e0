#pragma once
// An entry of a list or combo box: a text, optional column values (a text or an image) and
// enabled and selected flags. The container owns its items; an item owns its properties.
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiGfxElement;
    class iWidgetItemContainer;

    class cWidgetItemProperty
    {
    public:
        // The image is not owned and may be null.
        explicit cWidgetItemProperty(const cGuiGfxElement* apImage) : mpImage(apImage), mlType(1) {}
        explicit cWidgetItemProperty(const tWString& asText)
            : msText(asText), mpImage(nullptr), mlType(0)
        {
        }

        const tWString& GetText() const { return msText; }
        const cGuiGfxElement* GetImage() const { return mpImage; }
        // 0 text, 1 image.
        int GetType() const { return mlType; }

    private:
        tWString msText;
        const cGuiGfxElement* mpImage;
        int mlType;
    };

    class cWidgetItem
    {
    public:
        explicit cWidgetItem(iWidgetItemContainer* apContainer);
        ~cWidgetItem();

        cWidgetItem(const cWidgetItem&) = delete;
        cWidgetItem& operator=(const cWidgetItem&) = delete;

        // Tells the container only on a change.
        void SetSelected(bool abX);
        // A disabled item never counts as selected.
        bool IsSelected() const { return mbEnabled && mbSelected; }
        void SetEnabled(bool abX) { mbEnabled = abX; }
        bool IsEnabled() const { return mbEnabled; }

        void SetText(const tWString& asText) { msText = asText; }
        const tWString& GetText() const { return msText; }
        // The item's position in its container.
        int GetIndex() const { return mlIndex; }
        void SetIndex(int alIndex) { mlIndex = alIndex; }
        void SetUserData(void* apData) { mpUserData = apData; }
        void* GetUserData() const { return mpUserData; }

        void AddProperty(const cGuiGfxElement* apImage);
        void AddProperty(const tWString& asText);
        int GetPropertyNum() const { return static_cast<int>(mvProperties.size()); }
        // Null outside the list.
        cWidgetItemProperty* GetProperty(int alIndex) const;

    private:
        iWidgetItemContainer* mpContainer;
        int mlIndex;
        bool mbEnabled;
        bool mbSelected;
        tWString msText;
        std::vector<cWidgetItemProperty*> mvProperties;
        void* mpUserData;
    };
} // namespace vyr
