#include "map/AreaNodes.h"

using namespace vyr;

cKazAreaNodeLoader_PlayerStart::cKazAreaNodeLoader_PlayerStart(const tString& asName)
    : iAreaLoader(asName)
{
}

void cKazAreaNodeLoader_PlayerStart::Load(const tString&, int, bool, const cVector3f&,
                                          const cMatrixf&, cWorld*)
{
}

cKazAreaNodeLoader_PathNode::cKazAreaNodeLoader_PathNode(const tString& asName)
    : iAreaLoader(asName)
{
}

void cKazAreaNodeLoader_PathNode::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                                       cWorld*)
{
}

cKazAreaNodeLoader_PosNode::cKazAreaNodeLoader_PosNode(const tString& asName) : iAreaLoader(asName)
{
}

void cKazAreaNodeLoader_PosNode::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                                      cWorld*)
{
}
