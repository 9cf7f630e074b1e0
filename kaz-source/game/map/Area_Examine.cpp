#include "map/Area_Examine.h"

using namespace vyr;

cKazAreaLoader_Examine::cKazAreaLoader_Examine(const tString& asName) : iAreaLoader(asName) {}

void cKazAreaLoader_Examine::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                                  cWorld*)
{
}
