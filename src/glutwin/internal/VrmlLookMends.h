#ifndef GLUTWIN_INTERNAL_VRMLLOOKMENDS_H
#define GLUTWIN_INTERNAL_VRMLLOOKMENDS_H

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/system/gl.h>

namespace glutwin {

// Where an examiner window draws VRML otherwise than Coin does, for the
// frames drawn with an action while it lives: a Shape whose Appearance has
// no Material, or that has no Appearance, is unlit and white, as VRML97's
// lighting model says (Coin draws it unlit in its default grey); and the
// scene's Background nodes can be left out, when a background of the
// window's own is to show instead. Neither changes the scene graph: Coin's
// nodes call each other's render methods directly, so the mends sit in the
// action's abort callback, which Coin asks before every node it draws, with
// the node at the tail of the action's path. A node pruned there ends the
// traversal of its siblings too, so a Background left out is drawn with the
// colour and depth buffers masked, down to the nodes of its own that it
// draws below itself, until the next node after it. The action's own abort
// callback is back when it ends. One thread, the one that draws, with its GL
// context current.
class VrmlLookMends {
public:
    VrmlLookMends(SoGLRenderAction& action, bool backgroundsShown);
    ~VrmlLookMends();

    VrmlLookMends(const VrmlLookMends&) = delete;
    VrmlLookMends& operator=(const VrmlLookMends&) = delete;

private:
    static SoGLRenderAction::AbortCode beforeNode(void* mends);
    // While a Background is left out: it draws into no buffer.
    // depth: the length of the action's path at the Background.
    void maskBuffers(int depth);
    void unmaskBuffers();

    SoGLRenderAction& action;
    bool backgroundsShown;
    SoGLRenderAction::SoGLRenderAbortCB* outerCallback = nullptr;
    void* outerData = nullptr;
    bool masked = false;
    int maskedDepth = 0;
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthMask = GL_TRUE;
};

}

#endif
