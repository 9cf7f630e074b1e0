#pragma once
// Combines the settings that several owners hold for one shared quantity (a volume, a speed).
#include <cstddef>
#include <vector>

namespace vyr
{
    enum eMultipleSettingsCalcType
    {
        eMultipleSettingsCalcType_Mul,
        eMultipleSettingsCalcType_Min,
        eMultipleSettingsCalcType_Max,
        eMultipleSettingsCalcType_Avg
    };

    class cMultipleSettingsHandler
    {
    public:
        // One owner's setting: a value that can fade toward a destination.
        class cGSEntry
        {
        public:
            cGSEntry() : mfVal(1), mfDest(1), mfSpeed(0), mlTypes(0), mbDestroyAtDest(false) {}

            // Fades toward afDest at |afSpeed| per second; the sign of the speed is set to point
            // toward the destination. A speed of 0 never arrives.
            void FadeTo(float afDest, float afSpeed, bool abDestroyAtDest);
            // Jumps to the value and ends any fade.
            void SetValAndDest(float afX);

            float mfVal;
            float mfDest;
            float mfSpeed;
            unsigned int mlTypes;
            bool mbDestroyAtDest;
        };

        cMultipleSettingsHandler();
        ~cMultipleSettingsHandler();

        cMultipleSettingsHandler(const cMultipleSettingsHandler&) = delete;
        cMultipleSettingsHandler& operator=(const cMultipleSettingsHandler&) = delete;

        // Puts a new entry into the first empty slot, or appends one. The index is the entry's
        // identity and never changes.
        int CreateEntry();
        // The entry at the index, or null when the slot is empty. With abCreate a missing entry
        // is made at exactly that index, growing the table as needed.
        cGSEntry* GetEntry(int alIdx, bool abCreate);
        // Deletes the entry and leaves its slot empty for reuse.
        void DestroyEntry(int alIdx);

        // Advances every fade; entries flagged to go at their destination are deleted there.
        void Update(float afTimeStep);

        // Combines the values of the entries sharing a bit with alTypeMask; afDefault when none
        // does. The average divides by the number of slots, empty or not.
        float CalcResults(unsigned int alTypeMask, eMultipleSettingsCalcType aType,
                          float afDefault);

    private:
        std::vector<cGSEntry*> mvEntries;
    };
} // namespace vyr
