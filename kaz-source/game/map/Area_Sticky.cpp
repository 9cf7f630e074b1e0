#include "map/Area_Sticky.h"

using namespace vyr;

cKazAreaLoader_Sticky::cKazAreaLoader_Sticky(const tString& asName) : iAreaLoader(asName) {}

void cKazAreaLoader_Sticky::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                                 cWorld*)
{
}
