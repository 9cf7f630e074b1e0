#pragma once
// The launcher's three lists, built from what the system offers: display modes, sound devices
// and the game's language files.
#include <vector>

#include "system/SystemTypes.h"

class cDisplayModeEntry
{
public:
    int mlWidth = 0;
    int mlHeight = 0;
    vyr::tString msLabel;
    bool operator==(const cDisplayModeEntry& aOther) const
    {
        return mlWidth == aOther.mlWidth && mlHeight == aOther.mlHeight &&
               msLabel == aOther.msLabel;
    }
};

class cLanguageEntry8
{
public:
    vyr::tString msFile;  // "english.lang"
    vyr::tString msKey;   // "english"
    vyr::tString msLabel; // the "Languages" text of the key, UTF-8
};

class cDisplayModeList
{
public:
    // The modes in the system's order: a mode of the same size as the one kept before it is
    // dropped (two colour depths of one size), later repeats stay. The configured size gets a
    // "(Custom)" entry when no mode has it. The list is sorted by width, then height, largest
    // first; the selection is the first entry of the configured size. No modes at all: an
    // empty list and no selection (-1).
    void Fill(const std::vector<std::pair<int, int>>& avModes, int alConfWidth, int alConfHeight);

    std::vector<cDisplayModeEntry> mvEntries;
    int mlSelected = -1;
};

class cSoundDeviceList
{
public:
    // A run of NUL-ended names closed by an empty one, as the sound library gives it; null
    // gives an empty list. Bytes above 127 become '?', so every label is plain text.
    void Fill(const char* apNames);
    // The stored index when it lies in the list, else the default device's index, else 0.
    int Select(int alStored, const vyr::tString& asDefaultName) const;

    std::vector<vyr::tString> mvLabels;
};
