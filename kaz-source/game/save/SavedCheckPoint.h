#pragma once
// The check point a map record keeps: the snapshot of a map left earlier and the current-map
// record of a save take it from the map and put it back field for field alike.
#include "map/Map.h"

template <class tRecord> void KazReadCheckPoint(tRecord& aRecord, const cKazMap* apMap)
{
    aRecord.msCheckPointName = apMap->msCheckPointName;
    aRecord.msCheckPointStartPos = apMap->msCheckPointStartPos;
    aRecord.msCheckPointCallback = apMap->msCheckPointCallback;
    aRecord.mlCheckPointCount = apMap->mlCheckPointCount;
    aRecord.msCheckPointMusic = apMap->msCheckPointMusic;
    aRecord.mlCheckPointMusicPrio = apMap->mlCheckPointMusicPrio;
    aRecord.mbCheckPointMusicResume = apMap->mbCheckPointMusicResume;
    aRecord.mfCheckPointMusicVolume = apMap->mfCheckPointMusicVolume;
}

template <class tRecord> void KazApplyCheckPoint(const tRecord& aRecord, cKazMap* apMap)
{
    apMap->msCheckPointName = aRecord.msCheckPointName;
    apMap->msCheckPointStartPos = aRecord.msCheckPointStartPos;
    apMap->msCheckPointCallback = aRecord.msCheckPointCallback;
    apMap->mlCheckPointCount = aRecord.mlCheckPointCount;
    apMap->msCheckPointMusic = aRecord.msCheckPointMusic;
    apMap->mlCheckPointMusicPrio = aRecord.mlCheckPointMusicPrio;
    apMap->mbCheckPointMusicResume = aRecord.mbCheckPointMusicResume;
    apMap->mfCheckPointMusicVolume = aRecord.mfCheckPointMusicVolume;
}
