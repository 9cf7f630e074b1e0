/*
 * Holds fading float values in numbered slots and folds those that match a type mask into one
 * result. An index stays tied to its slot, because a destroyed entry leaves a null slot instead of
 * shifting the rest, and null slots are reused later. Update moves each value toward its target
 * and may delete the entry on arrival, so a pointer from GetEntry may be dead after it.
 * CalcResults reads the current values without changing them.
 */
#include "system/MultipleSettingsHandler.h"

namespace vyr
{
    //-----------------------------------------------------------------------

    void cMultipleSettingsHandler::cGSEntry::FadeTo(float afDest, float afSpeed,
                                                    bool abDestroyAtDest)
    {
        mfDest = afDest;
        // The sign is made to follow the direction of travel, so callers may pass a plain
        // magnitude: going from 1 to 0 with speed 2 stores -2. A speed of 0 leaves the value where
        // it is.
        if ((mfDest < mfVal && afSpeed > 0) || (mfVal < mfDest && afSpeed < 0))
            afSpeed = -afSpeed;
        mfSpeed = afSpeed;
        mbDestroyAtDest = abDestroyAtDest;
    }

    void cMultipleSettingsHandler::cGSEntry::SetValAndDest(float afX)
    {
        // Speed and the destroy flag stay as they were, so if the flag is set the next Update
        // deletes the entry.
        mfVal = afX;
        mfDest = afX;
    }

    //-----------------------------------------------------------------------

    cMultipleSettingsHandler::cMultipleSettingsHandler() {}

    cMultipleSettingsHandler::~cMultipleSettingsHandler()
    {
        for (size_t i = 0; i < mvEntries.size(); ++i)
            delete mvEntries[i];
    }

    //-----------------------------------------------------------------------

    int cMultipleSettingsHandler::CreateEntry()
    {
        // The lowest free slot is reused, so an index kept after its entry was destroyed may name
        // a newer entry.
        for (size_t i = 0; i < mvEntries.size(); ++i)
        {
            if (mvEntries[i] == nullptr)
            {
                mvEntries[i] = new cGSEntry();
                return (int)i;
            }
        }
        mvEntries.push_back(new cGSEntry());
        return (int)mvEntries.size() - 1;
    }

    cMultipleSettingsHandler::cGSEntry* cMultipleSettingsHandler::GetEntry(int alIdx, bool abCreate)
    {
        if (alIdx < 0)
            return nullptr;

        size_t lIdx = (size_t)alIdx;
        if (lIdx < mvEntries.size() && mvEntries[lIdx])
            return mvEntries[lIdx];
        if (abCreate == false)
            return nullptr;

        // With 2 slots and index 5 the list grows to 6; slots 2 to 4 stay null and are open to
        // CreateEntry.
        if (lIdx >= mvEntries.size())
            mvEntries.resize(lIdx + 1, nullptr);
        mvEntries[lIdx] = new cGSEntry();
        return mvEntries[lIdx];
    }

    void cMultipleSettingsHandler::DestroyEntry(int alIdx)
    {
        if (alIdx < 0 || (size_t)alIdx >= mvEntries.size())
            return;
        delete mvEntries[alIdx];
        mvEntries[alIdx] = nullptr;
    }

    //-----------------------------------------------------------------------

    void cMultipleSettingsHandler::Update(float afTimeStep)
    {
        for (size_t i = 0; i < mvEntries.size(); ++i)
        {
            cGSEntry* pEntry = mvEntries[i];
            if (pEntry == nullptr)
                continue;

            if (pEntry->mfVal != pEntry->mfDest)
            {
                pEntry->mfVal += pEntry->mfSpeed * afTimeStep;
                // A step that passes the target is cut back to it: 0.9 + 0.5 with target 1 becomes
                // exactly 1. The equality test for destruction below relies on this.
                if ((pEntry->mfSpeed < 0 && pEntry->mfVal < pEntry->mfDest) ||
                    (pEntry->mfSpeed > 0 && pEntry->mfVal > pEntry->mfDest))
                {
                    pEntry->mfVal = pEntry->mfDest;
                }
            }

            if (pEntry->mbDestroyAtDest && pEntry->mfVal == pEntry->mfDest)
            {
                delete pEntry;
                mvEntries[i] = nullptr;
            }
        }
    }

    //-----------------------------------------------------------------------

    float cMultipleSettingsHandler::CalcResults(unsigned int alTypeMask,
                                                eMultipleSettingsCalcType aType, float afDefault)
    {
        if (mvEntries.empty())
            return afDefault;
        // No combination is defined for other values.
        int lType = (int)aType;
        if (lType < eMultipleSettingsCalcType_Mul || lType > eMultipleSettingsCalcType_Avg)
            return afDefault;

        bool bFound = false;
        float fResult = 0;
        for (size_t i = 0; i < mvEntries.size(); ++i)
        {
            const cGSEntry* pEntry = mvEntries[i];
            // One shared bit is enough: types 6 match mask 2. A mask of 0 matches nothing and
            // gives the default.
            if (pEntry == nullptr || (pEntry->mlTypes & alTypeMask) == 0)
                continue;

            // The first match seeds the result, since a start of 0 would turn every product into 0
            // and distort Min and Max. Mul over 0.5 and 0.8 gives 0.4.
            if (bFound == false)
            {
                fResult = pEntry->mfVal;
                bFound = true;
                continue;
            }

            switch (aType)
            {
            case eMultipleSettingsCalcType_Mul:
                fResult *= pEntry->mfVal;
                break;
            case eMultipleSettingsCalcType_Min:
                if (pEntry->mfVal < fResult)
                    fResult = pEntry->mfVal;
                break;
            case eMultipleSettingsCalcType_Max:
                if (pEntry->mfVal > fResult)
                    fResult = pEntry->mfVal;
                break;
            case eMultipleSettingsCalcType_Avg:
                fResult += pEntry->mfVal;
                break;
            default:
                break;
            }
        }

        if (bFound == false)
            return afDefault;
        if (aType == eMultipleSettingsCalcType_Avg)
            fResult /= (float)mvEntries.size();
        return fResult;
    }
} // namespace vyr
