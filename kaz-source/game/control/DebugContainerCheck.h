#pragma once
// The debug tools' look at a world's box tree: its nodes and objects written to the engine
// log, and the objects that stick out of the nodes holding them.
#include "system/SystemTypes.h"

namespace vyr
{
    class iRenderableContainer;
    class iRenderableContainerNode;
} // namespace vyr

// alDepth tab characters.
vyr::tString KazDebugTab(int alDepth);

// The node, its objects and its subtree, indented by depth.
void KazOutputContainerContentsRec(vyr::iRenderableContainerNode* apNode, int alDepth);

// Logs each object of the subtree that lies (by more than 0.001) outside the node holding it
// or one of that node's ancestors below the root, naming the nearest such node's level and
// the overhang; objects of the root are not tested. Gives the number of objects logged.
int KazCheckContainerBugsRec(vyr::iRenderableContainerNode* apNode, int alDepth);

// The container brought up to date as the renderer does, then dumped and checked between
// banner lines. Gives the number of objects found outside their nodes; -1 for no container.
int KazDumpAndCheckContainer(vyr::iRenderableContainer* apContainer);
