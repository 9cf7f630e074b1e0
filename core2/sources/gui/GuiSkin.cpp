/*
 * Loads a GUI skin from XML into three tables, for attributes, fonts and graphics, each indexed by
 * its enum. The constructor empties the tables, LoadFromFile fills them section by section, and
 * the getters serve single entries from them. Small helpers turn XML attributes into numbers,
 * colours and enum values and supply a default when the text is missing or malformed. Gaps in the
 * skin are logged but do not stop loading, so users of the getters have to expect null fonts and
 * graphics. The skin calls its cGui while loading and again in its destructor, so the cGui must
 * outlive it.
 */
#include "gui/GuiSkin.h"

#include <cmath>
#include <tinyxml.h>

#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "resources/FontManager.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        // TinyXML returns null for a missing attribute, from which a string must not be built.
        // Callers cannot tell a missing attribute from an empty one; where that matters, they call
        // Attribute themselves.
        tString AttrText(const TiXmlElement* apElem, const char* asName)
        {
            const char* pText = apElem->Attribute(asName);
            return pText != nullptr ? tString(pText) : tString();
        }

        // Exactly alCount numbers (separated by blanks, tabs, line breaks or commas), or
        // nothing.
        bool ReadNumbers(const TiXmlElement* apElem, const char* asName, size_t alCount,
                         tFloatVec& avOut)
        {
            const char* pText = apElem->Attribute(asName);
            if (pText == nullptr)
                return false;
            // Numbers left over from an earlier use would spoil the count. After a false result
            // the vector may still hold values, which callers must ignore.
            avOut.clear();
            cString::GetFloatVec(pText, avOut);
            return avOut.size() == alCount;
        }

        // All or nothing: "5" and "5 6 7" both give the whole default, never a half-filled vector.
        cVector2f ReadVector2(const TiXmlElement* apElem, const char* asName,
                              const cVector2f& avDefault)
        {
            tFloatVec vNums;
            if (!ReadNumbers(apElem, asName, 2, vNums))
                return avDefault;
            return cVector2f(vNums[0], vNums[1]);
        }

        // Alpha is required. "1 0 0" has three numbers and gives the default colour.
        cColor ReadColor(const TiXmlElement* apElem, const char* asName, const cColor& aDefault)
        {
            tFloatVec vNums;
            if (!ReadNumbers(apElem, asName, 4, vNums))
                return aDefault;
            return cColor(vNums[0], vNums[1], vNums[2], vNums[3]);
        }

        // Case does not matter, as the word is lowered first; a new entry in this list must
        // therefore be written in lower case. An unknown word, the empty one included, logs a
        // warning and becomes alpha.
        eGuiMaterial MaterialFromWord(const tString& asWord)
        {
            const tString sWord = cString::ToLowerCase(asWord);
            if (sWord == "alpha")
                return eGuiMaterial_Alpha;
            if (sWord == "diffuse")
                return eGuiMaterial_Diffuse;
            if (sWord == "font_normal")
                return eGuiMaterial_FontNormal;
            if (sWord == "additive")
                return eGuiMaterial_Additive;
            if (sWord == "modulative")
                return eGuiMaterial_Modulative;
            if (sWord == "premulalpha")
                return eGuiMaterial_PremulAlpha;
            Warning("Material type '%s' does not exist!\n", sWord.c_str());
            return eGuiMaterial_Alpha;
        }

        // Follows the same scheme as MaterialFromWord, with loop as the fallback.
        eGuiGfxAnimationType AnimationFromWord(const tString& asWord)
        {
            const tString sWord = cString::ToLowerCase(asWord);
            if (sWord == "loop")
                return eGuiGfxAnimationType_Loop;
            if (sWord == "oscillate")
                return eGuiGfxAnimationType_Oscillate;
            if (sWord == "random")
                return eGuiGfxAnimationType_Random;
            if (sWord == "stop_at_end")
                return eGuiGfxAnimationType_StopAtEnd;
            Warning("Animation type '%s' does not exist!\n", sWord.c_str());
            return eGuiGfxAnimationType_Loop;
        }
    } // namespace

    // The null entries are more than tidy defaults: loading and the destructor both test or delete
    // what is in the tables, so they must never hold indeterminate pointers.
    cGuiSkin::cGuiSkin(const tString& asName, cGui* apGui) : msName(asName), mpGui(apGui)
    {
        for (int i = 0; i < eGuiSkinGfx_LastEnum; ++i)
            mvGfxElements[i] = nullptr;
        for (int i = 0; i < eGuiSkinFont_LastEnum; ++i)
            mvFonts[i] = nullptr;
        for (int i = 0; i < eGuiSkinAttribute_LastEnum; ++i)
            mvAttributes[i] = cVector3f(0, 0, 0);
    }

    // The two tables are released differently. Graphics were created by the GUI and go back to it,
    // while the font objects were allocated here with new.
    cGuiSkin::~cGuiSkin()
    {
        for (int i = 0; i < eGuiSkinGfx_LastEnum; ++i)
        {
            if (mvGfxElements[i] != nullptr)
                mpGui->DestroyGfx(mvGfxElements[i]);
        }
        for (int i = 0; i < eGuiSkinFont_LastEnum; ++i)
            delete mvFonts[i];
    }

    // Null has two meanings here: the value is out of range, eGuiSkinFont_LastEnum included, or
    // the skin defines no such font.
    cGuiSkinFont* cGuiSkin::GetFont(eGuiSkinFont aFont) const
    {
        if (aFont < 0 || aFont >= eGuiSkinFont_LastEnum)
            return nullptr;
        return mvFonts[aFont];
    }

    // Can return null like GetFont. cGuiSet::DrawGfx ignores a null element, so the result can be
    // passed straight to it.
    cGuiGfxElement* cGuiSkin::GetGfx(eGuiSkinGfx aGfx) const
    {
        if (aGfx < 0 || aGfx >= eGuiSkinGfx_LastEnum)
            return nullptr;
        return mvGfxElements[aGfx];
    }

    const cVector3f& cGuiSkin::GetAttribute(eGuiSkinAttribute aAttribute) const
    {
        // The method returns a reference, so the fallback has to outlive the call; hence the
        // static.
        static const cVector3f vZero(0, 0, 0);
        if (aAttribute < 0 || aAttribute >= eGuiSkinAttribute_LastEnum)
            return vZero;
        return mvAttributes[aAttribute];
    }

    // Fails only when the file cannot be loaded. Missing sections or entries are logged and the
    // result is still true. Entries of unknown type are skipped, and of several entries with the
    // same type the last usable one wins.
    bool cGuiSkin::LoadFromFile(const tWString& asFile)
    {
        // The narrow copy serves the log message only; the file itself is opened with the wide
        // path.
        const tString sPath = cString::To8Char(asFile);
        TiXmlDocument xmlDoc;
        if (cXmlFile::Load(asFile, xmlDoc) != eXmlFileResult::Loaded)
        {
            Error("Couldn't load skin file '%s'!\n", sPath.c_str());
            return false;
        }

        const TiXmlElement* pRoot = xmlDoc.RootElement();
        // Finds a section below the root, or warns and returns null so that its block is skipped.
        // An absent root counts as every section missing.
        auto Section = [&](const char* asName) -> const TiXmlElement*
        {
            const TiXmlElement* pSection =
                pRoot != nullptr ? pRoot->FirstChildElement(asName) : nullptr;
            if (pSection == nullptr)
                Warning("Gui skin '%s' has no %s section!\n", msName.c_str(), asName);
            return pSection;
        };

        // Attributes
        bool vFound[eGuiSkinAttribute_LastEnum] = {};
        if (const TiXmlElement* pSection = Section("Attributes"))
        {
            for (const TiXmlElement* pEntry = pSection->FirstChildElement(); pEntry != nullptr;
                 pEntry = pEntry->NextSiblingElement())
            {
                eGuiSkinAttribute type =
                    mpGui->GetSkinAttributeFromString(AttrText(pEntry, "type"));
                // LastEnum marks an unknown type. It is also the table's length, so using it as an
                // index would write past the end.
                if (type == eGuiSkinAttribute_LastEnum)
                    continue;
                tFloatVec vNums;
                const tString sBlank = " ";
                // Passes a blank as separator explicitly, whereas ReadNumbers relies on the
                // default separators.
                cString::GetFloatVec(AttrText(pEntry, "value"), vNums, &sBlank);
                // Attributes may have fewer than three numbers: "4" becomes (4, 0, 0). Of "1 2 3
                // 4" the last number is dropped.
                vNums.resize(3, 0.0f);
                mvAttributes[type] = cVector3f(vNums[0], vNums[1], vNums[2]);
                vFound[type] = true;
            }
        }
        for (int i = 0; i < eGuiSkinAttribute_LastEnum; ++i)
        {
            // An attribute's value cannot show whether it was set, because (0, 0, 0) is both the
            // initial value and a legal one. That is why vFound is kept, while fonts and graphics
            // are simply checked for null.
            if (!vFound[i])
                Error("Could not find gui skin '%s' attribute %s!\n", msName.c_str(),
                      mpGui->GetSkinAttributeString(static_cast<eGuiSkinAttribute>(i)).c_str());
        }

        // Fonts
        cFontManager* pFonts =
            mpGui->GetResources() != nullptr ? mpGui->GetResources()->GetFontManager() : nullptr;
        if (const TiXmlElement* pSection = Section("Fonts"))
        {
            for (const TiXmlElement* pEntry = pSection->FirstChildElement(); pEntry != nullptr;
                 pEntry = pEntry->NextSiblingElement())
            {
                eGuiSkinFont type = mpGui->GetSkinFontFromString(AttrText(pEntry, "type"));
                if (type == eGuiSkinFont_LastEnum)
                    continue;
                cGuiSkinFont* pFont = new cGuiSkinFont(mpGui);
                const tString sFile = AttrText(pEntry, "file");
                // Without a font manager or a file name the entry is still stored, with its size
                // and colour but a null mpFont. DrawTextFromCharArry draws nothing for a null
                // font.
                pFont->mpFont = pFonts != nullptr && !sFile.empty()
                                    ? pFonts->CreateFontData(sFile, 16, 32, 255)
                                    : nullptr;
                pFont->mvSize = ReadVector2(pEntry, "size", cVector2f(1, 1));
                // Widgets divide by the font height (list rows, drop-down rows): a negative or
                // non-finite size would give them rows of no height.
                if (!(pFont->mvSize.x >= 0 && pFont->mvSize.y >= 0 &&
                      std::isfinite(pFont->mvSize.x) && std::isfinite(pFont->mvSize.y)))
                {
                    // The condition is written as a negated "all good" test because comparisons
                    // with NaN are false, so NaN ends up here too. Zero passes. One bad component
                    // replaces both: "-1 12" becomes 1 1.
                    Warning("Gui skin '%s' font %s has size '%s', which is refused; using 1 1\n",
                            msName.c_str(), AttrText(pEntry, "type").c_str(),
                            AttrText(pEntry, "size").c_str());
                    pFont->mvSize = cVector2f(1, 1);
                }
                pFont->mColor = ReadColor(pEntry, "color", cColor(1, 1));
                // Frees the font from an earlier entry of the same type; for the first one this
                // deletes null, which does nothing.
                delete mvFonts[type];
                mvFonts[type] = pFont;
            }
        }
        for (int i = 0; i < eGuiSkinFont_LastEnum; ++i)
        {
            if (mvFonts[i] == nullptr)
                Error("Could not find gui skin '%s' font %s!\n", msName.c_str(),
                      mpGui->GetSkinFontString(static_cast<eGuiSkinFont>(i)).c_str());
        }

        // Graphic elements
        if (const TiXmlElement* pSection = Section("GfxElements"))
        {
            for (const TiXmlElement* pEntry = pSection->FirstChildElement(); pEntry != nullptr;
                 pEntry = pEntry->NextSiblingElement())
            {
                eGuiSkinGfx type = mpGui->GetSkinGfxFromString(AttrText(pEntry, "type"));
                // Checked before anything is created, so a skipped entry leaves no element behind.
                if (type == eGuiSkinGfx_LastEnum)
                    continue;

                const tString sFile = AttrText(pEntry, "file");
                const cVector2f vOffset = ReadVector2(pEntry, "offset", cVector2f(0, 0));
                // The default of -1 means "not given" and is recognised further down by its
                // negative x. An explicit "0 0" is applied.
                const cVector2f vActiveSize = ReadVector2(pEntry, "active_size", cVector2f(-1, -1));
                const cColor color = ReadColor(pEntry, "color", cColor(1, 1));
                // The raw pointer is tested here because an absent material is normal and should
                // quietly mean alpha; an empty word would make MaterialFromWord warn.
                const char* pMaterial = pEntry->Attribute("material");
                const eGuiMaterial material =
                    pMaterial != nullptr ? MaterialFromWord(pMaterial) : eGuiMaterial_Alpha;
                // Any spelling other than "true", in whatever case, counts as not animated, "1"
                // and "yes" included.
                const bool bAnimated = cString::ToLowerCase(AttrText(pEntry, "animated")) == "true";
                const char* pFrameTime = pEntry->Attribute("anim_frame_time");
                const float fFrameTime =
                    pFrameTime != nullptr ? cString::ToFloat(pFrameTime, 1) : 1;
                const char* pMode = pEntry->Attribute("anim_mode");
                const eGuiGfxAnimationType animMode =
                    pMode != nullptr ? AnimationFromWord(pMode) : eGuiGfxAnimationType_Loop;

                // The file name decides first: with one, the entry becomes an animated image
                // buffer or a plain image. Without one it is a rectangle filled with the colour,
                // even if marked as animated.
                cGuiGfxElement* pGfx = nullptr;
                if (!sFile.empty() && bAnimated)
                    pGfx = mpGui->CreateGfxImageBuffer(sFile, material, true, color, true);
                else if (!sFile.empty())
                    pGfx = mpGui->CreateGfxImage(sFile, material, color, true);
                else
                    pGfx = mpGui->CreateGfxFilledRect(color, material, true);
                // When creation fails, an earlier element of the same type stays in place. If
                // there is none, the check after the loop reports the gap.
                if (pGfx == nullptr)
                    continue;

                // The count is checked because asking for animation 0 makes sense only if the
                // element has one. A filled rectangle marked as animated also comes through here.
                if (bAnimated && pGfx->GetAnimationNum() > 0)
                {
                    pGfx->GetAnimation(0)->SetFrameLength(fFrameTime);
                    pGfx->GetAnimation(0)->SetType(animMode);
                }
                if (vActiveSize.x >= 0)
                    pGfx->SetActiveSize(vActiveSize);
                // cGuiSet::DrawGfx adds this offset to the position each time the element is
                // drawn.
                pGfx->SetOffset(cVector3f(vOffset.x, vOffset.y, 0));
                // A type listed again replaces the earlier element, which goes back to the GUI.
                if (mvGfxElements[type] != nullptr)
                    mpGui->DestroyGfx(mvGfxElements[type]);
                mvGfxElements[type] = pGfx;
            }
        }
        for (int i = 0; i < eGuiSkinGfx_LastEnum; ++i)
        {
            // Reports types that were never listed as well as those whose element could not be
            // created.
            if (mvGfxElements[i] == nullptr)
                Error("Could not find gui skin '%s' gfx %s!\n", msName.c_str(),
                      mpGui->GetSkinGfxString(static_cast<eGuiSkinGfx>(i)).c_str());
        }

        return true;
    }
} // namespace vyr
