/*
 * Turns the text of the menu configuration into the numbers, colours, names and switches that
 * place the inventory page. Load resets the layout to its initial values, then passes each field
 * through cReader as its own fallback, so a field changes only when its key holds usable text. The
 * reader fetches the raw text, splits and checks it with ParseNumbers, and logs what it refuses.
 * Two values need more than reading: the slot counts are capped, and the item text frame may take
 * its size from the text width.
 */
#include "inventory/InventoryLayout.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "resources/ConfigFile.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const char* const kSection = "Inventory";

    // One number, the whole token; nothing else counts.
    bool ParseNumber(const tString& asToken, float& afOut)
    {
        if (asToken.empty())
            return false;
        char* pEnd = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so a leftover
        // ERANGE would reject a good number.
        errno = 0;
        const double fValue = std::strtod(asToken.c_str(), &pEnd);
        // "12px" fails because parsing stops at the p, "1e999" through ERANGE, and "inf" or "nan",
        // which strtod does accept, through isfinite.
        if (pEnd == asToken.c_str() || *pEnd != '\0' || errno == ERANGE || !std::isfinite(fValue))
            return false;
        afOut = static_cast<float>(fValue);
        return true;
    }

    // Numbers separated by commas and/or blanks; false unless exactly alCount of them.
    bool ParseNumbers(const char* asText, size_t alCount, std::vector<float>& avOut)
    {
        // The result starts empty, so a vector used before can't spoil the count at the end.
        avOut.clear();
        tString sToken;
        for (const char* p = asText;; ++p)
        {
            // The closing zero counts as a separator too, so the last number is stored before the
            // loop ends. For "1, 2" the comma stores 1, the blank finds no token and is passed
            // over, and the end stores 2.
            const char c = *p;
            if (c == ',' || c == ' ' || c == '\t' || c == '\0')
            {
                if (!sToken.empty())
                {
                    float fValue = 0;
                    if (!ParseNumber(sToken, fValue))
                        return false;
                    avOut.push_back(fValue);
                    sToken.clear();
                }
                else if (c == ',')
                    return false;
                // Tested only after the pending token has been handled; leaving earlier would lose
                // the last number.
                if (c == '\0')
                    break;
            }
            else
                sToken += c;
        }
        return avOut.size() == alCount;
    }

    // Reads typed values from the one section. A missing key gives the default silently, an
    // unusable text gives it with a warning, so the caller always gets a value it can assign.
    class cReader
    {
    public:
        explicit cReader(cConfigFile* apConfig) : mpConfig(apConfig) {}

        tString String(const char* asKey, const tString& asDefault)
        {
            const char* sText = Raw(asKey);
            return sText ? tString(sText) : asDefault;
        }
        float Float(const char* asKey, float afDefault)
        {
            std::vector<float> v;
            // The elements of v may be read only when Numbers returned true, which guarantees
            // exactly the requested count.
            return Numbers(asKey, 1, "a number", v) ? v[0] : afDefault;
        }
        int Int(const char* asKey, int alDefault)
        {
            std::vector<float> v;
            if (!Numbers(asKey, 1, "a whole number", v))
                return alDefault;
            // "3.0" passes as 3 while "2.5" is refused. The limit of a million keeps the cast
            // within int and within the range where a float holds each whole number exactly.
            // Negative numbers pass.
            if (v[0] != std::floor(v[0]) || std::fabs(v[0]) > 1e6f)
            {
                Bad(asKey, "a whole number");
                return alDefault;
            }
            return static_cast<int>(v[0]);
        }
        bool Bool(const char* asKey, bool abDefault)
        {
            const char* sText = Raw(asKey);
            if (sText == nullptr)
                return abDefault;
            // Case is ignored, so "TRUE" works, but "1" and "yes" are refused with a warning.
            const tString sLower = cString::ToLowerCase(sText);
            if (sLower == "true")
                return true;
            if (sLower == "false")
                return false;
            Bad(asKey, "true or false");
            return abDefault;
        }
        cVector2f Vec2(const char* asKey, const cVector2f& avDefault)
        {
            std::vector<float> v;
            return Numbers(asKey, 2, "two numbers", v) ? cVector2f(v[0], v[1]) : avDefault;
        }
        cVector3f Vec3(const char* asKey, const cVector3f& avDefault)
        {
            std::vector<float> v;
            return Numbers(asKey, 3, "three numbers", v) ? cVector3f(v[0], v[1], v[2]) : avDefault;
        }
        cColor Color(const char* asKey, const cColor& aDefault)
        {
            std::vector<float> v;
            return Numbers(asKey, 4, "four numbers", v) ? cColor(v[0], v[1], v[2], v[3]) : aDefault;
        }
        // Builds four key names from the prefix: "Journal" reads JournalFrameSize,
        // JournalFrameHPadding, JournalFrameVPadding and JournalFrameOffset.
        void Frame(const tString& asPrefix, cKazInventoryFrameKeys& aFrame)
        {
            // The joined name is a temporary that lives until the end of the statement, long
            // enough for the read and its warning.
            aFrame.mvSize = Vec2((asPrefix + "FrameSize").c_str(), aFrame.mvSize);
            aFrame.mvHPadding = Vec2((asPrefix + "FrameHPadding").c_str(), aFrame.mvHPadding);
            aFrame.mvVPadding = Vec2((asPrefix + "FrameVPadding").c_str(), aFrame.mvVPadding);
            aFrame.mvOffset = Vec3((asPrefix + "FrameOffset").c_str(), aFrame.mvOffset);
        }

    private:
        const char* Raw(const char* asKey)
        {
            // With no configuration file each key looks missing, so the defaults apply without a
            // warning.
            return mpConfig ? mpConfig->GetCharArray(kSection, asKey) : nullptr;
        }
        bool Numbers(const char* asKey, size_t alCount, const char* asWhat, std::vector<float>& v)
        {
            const char* sText = Raw(asKey);
            if (sText == nullptr)
                return false;
            if (ParseNumbers(sText, alCount, v))
                return true;
            Bad(asKey, asWhat);
            return false;
        }
        // Called only once Raw has returned a text for the key, since the text is fetched again
        // here and printed with %s.
        void Bad(const char* asKey, const char* asWhat)
        {
            Warning("Menu configuration [Inventory] %s=\"%s\" is not %s; the default is used\n",
                    asKey, Raw(asKey), asWhat);
        }

        cConfigFile* mpConfig;
    };

    // Caps the upper end only: 40 becomes 32, while zero or a negative count passes through and
    // makes the page's slot loops create nothing.
    int ClampSlots(const char* asKey, int alValue)
    {
        if (alValue <= cKazInventoryLayout::kMaxSlotsPerAxis)
            return alValue;
        Warning("Menu configuration [Inventory] %s=%d is more than %d; %d is used\n", asKey,
                alValue, cKazInventoryLayout::kMaxSlotsPerAxis,
                cKazInventoryLayout::kMaxSlotsPerAxis);
        return cKazInventoryLayout::kMaxSlotsPerAxis;
    }
} // namespace

// The reset comes first because each read below passes the field's present value as its default.
// Without it, a second load would keep values from the first for keys that are now missing.
void cKazInventoryLayout::Load(cConfigFile* apConfig)
{
    *this = cKazInventoryLayout();
    cReader r(apConfig);
    mfFadeInTime = r.Float("FadeInTime", mfFadeInTime);
    mfFadeOutTime = r.Float("FadeOutTime", mfFadeOutTime);
    msDefaultFont = r.String("DefaultFont", msDefaultFont);
    msHeaderFont = r.String("HeaderFont", msHeaderFont);

    mvPopUpMessageCenter = r.Vec3("PopUpMessageCenter", mvPopUpMessageCenter);
    mvJournalCenter = r.Vec3("JournalCenter", mvJournalCenter);
    r.Frame("Journal", mJournalFrame);
    msSlotImage = r.String("SlotImage", msSlotImage);
    mvSlotSize = r.Vec2("SlotSize", mvSlotSize);
    mSlotColor = r.Color("SlotColor", mSlotColor);
    msSlotMouseOverImage = r.String("SlotMouseOverImage", msSlotMouseOverImage);
    mSlotMouseOverColor = r.Color("SlotMouseOverColor", mSlotMouseOverColor);
    mfSlotPulsatingMin = r.Float("SlotPulsatingMin", mfSlotPulsatingMin);
    mfSlotPulsatingFreq = r.Float("SlotPulsatingFreq", mfSlotPulsatingFreq);
    // The text is checked before the cap applies: "40" gives 32 rows, while "2.5" gives the
    // default 3.
    mlSlotsRows = ClampSlots("SlotsRows", r.Int("SlotsRows", mlSlotsRows));
    mlSlotsColumns = ClampSlots("SlotsColumns", r.Int("SlotsColumns", mlSlotsColumns));
    mSlotsGridColor = r.Color("SlotsGridColor", mSlotsGridColor);
    mvSlotsStart = r.Vec3("SlotsStart", mvSlotsStart);
    mvSlotsSeparation = r.Vec3("SlotsSeparation", mvSlotsSeparation);
    r.Frame("Slots", mSlotsFrame);
    mbSlotsDrawGrid = r.Bool("SlotsDrawGrid", mbSlotsDrawGrid);
    mbSlotsDrawFrame = r.Bool("SlotsDrawFrame", mbSlotsDrawFrame);
    mvSlotsGridHExtension = r.Vec2("SlotsGridHExtension", mvSlotsGridHExtension);
    mvSlotsGridVExtension = r.Vec2("SlotsGridVExtension", mvSlotsGridVExtension);
    mvSlotsGridOffset = r.Vec3("SlotsGridOffset", mvSlotsGridOffset);
    mvHealthCenter = r.Vec3("HealthCenter", mvHealthCenter);
    r.Frame("Health", mHealthFrame);
    mvSanityCenter = r.Vec3("SanityCenter", mvSanityCenter);
    r.Frame("Sanity", mSanityFrame);
    mvTinderboxesCenter = r.Vec3("TinderboxesCenter", mvTinderboxesCenter);
    r.Frame("Tinderboxes", mTinderboxesFrame);
    mvOilCenter = r.Vec3("OilCenter", mvOilCenter);
    r.Frame("Oil", mOilFrame);

    mvItemHeaderCenter = r.Vec3("ItemHeaderCenter", mvItemHeaderCenter);
    mvItemDescCenter = r.Vec3("ItemDescCenter", mvItemDescCenter);
    mvItemTextFrameSize = r.Vec2("ItemTextFrameSize", mvItemTextFrameSize);
    mvItemTextFrameHPadding = r.Vec2("ItemTextFrameHPadding", mvItemTextFrameHPadding);
    mvItemTextFrameVPadding = r.Vec2("ItemTextFrameVPadding", mvItemTextFrameVPadding);
    mvItemTextFrameOffset = r.Vec3("ItemTextFrameOffset", mvItemTextFrameOffset);
    // Has to be read before the test below, which derives the frame from it: the default width of
    // 400 gives a frame of 400 by 100.
    mfItemDescTextWidth = r.Float("ItemDescTextWidth", mfItemDescTextWidth);
    // Only both axes unset take the text width; one -1 stays as written.
    if (mvItemTextFrameSize.x == -1 && mvItemTextFrameSize.y == -1)
        mvItemTextFrameSize = cVector2f(mfItemDescTextWidth, mfItemDescTextWidth * 0.25f);
    mvItemCountOffset = r.Vec3("ItemCountOffset", mvItemCountOffset);
    mvFontSize_ItemCount = r.Vec2("FontSize_ItemCount", mvFontSize_ItemCount);
    mvFontSize_Label = r.Vec2("FontSize_Label", mvFontSize_Label);
    mvFontSize_Header = r.Vec2("FontSize_Header", mvFontSize_Header);
    mvFontSize_Description = r.Vec2("FontSize_Description", mvFontSize_Description);
    mvFontSize_Message = r.Vec2("FontSize_Message", mvFontSize_Message);
}
