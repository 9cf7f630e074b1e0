#include "map/Area_Ladder.h"

using namespace vyr;

cKazAreaLoader_Ladder::cKazAreaLoader_Ladder(const tString& asName) : iAreaLoader(asName) {}

void cKazAreaLoader_Ladder::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                                 cWorld*)
{
}
