#include "map/Area_Flashback.h"

using namespace vyr;

cKazAreaLoader_Flashback::cKazAreaLoader_Flashback(const tString& asName) : iAreaLoader(asName) {}

void cKazAreaLoader_Flashback::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                                    cWorld*)
{
}
