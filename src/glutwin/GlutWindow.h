#ifndef GLUTWIN_GLUTWINDOW_H
#define GLUTWIN_GLUTWINDOW_H

#include "glutwin/Export.h"
#include "glutwin/GlutMenu.h"
#include "zyl/viewport.h"

#include <string>
#include <vector>

// One GLUT window as an object.
//
// Constructing it creates the GLUT window at once and registers it with the
// dispatcher, GlutMaster; from then on every GLUT event of the window arrives
// as a call of one of the virtual handle... operations, each with a default
// that a derived class extends by calling it first. The program owns the
// object and must keep it alive while it is registered (until close). Use it
// only from the thread that runs GLUT's main loop.
class GLUTWIN_EXPORT GlutWindow {
public:
    // The timer code of the periodic tick.
    static constexpr unsigned char tickCode = 255;

    // The window commands understood by the default handleMenu; the command
    // menu on the right mouse button issues them.
    static constexpr int closeCommand = 0xFF00;
    static constexpr int captureColourCommand = 0xFF01;
    static constexpr int captureDepthCommand = 0xFF02;
    static constexpr int captureStencilCommand = 0xFF03;
    // Understood, and in the menu, only in a window that offers it: any other
    // window ignores the code, which a derived class may use for its own.
    static constexpr int capturePNGCommand = 0xFF04;

    // When the window's GLUT menus are made. freeglut gives every menu a GL
    // context of its own (about 2.4 MB with llvmpipe, and the process's
    // first menu one more), so a window may leave them until the pointer
    // first enters it: freeglut reports the entry before any press in the
    // window, so a press at once after the window appears still opens its
    // menu. Only such a window has GLUT's entry callback installed.
    enum class MenuTiming { withWindow, onEntry };

    GlutWindow(const std::string& title, int width, int height, int x, int y, unsigned int displayMode,
               MenuTiming menuTiming = MenuTiming::withWindow);
    // Not virtual: windows are destroyed through their own type. It neither
    // closes nor unregisters the GLUT window.
    ~GlutWindow();

    GlutWindow(const GlutWindow&) = delete;
    GlutWindow& operator=(const GlutWindow&) = delete;

    virtual void handleOpen();
    virtual void handleClose();
    virtual void handleDisplay();
    virtual void handleIdle();
    virtual void handleTick(unsigned char code);
    virtual void handleKeyboard(unsigned char key, int x, int y);
    virtual void handleMenu(int command);
    virtual void handleMouse(int button, int state, int x, int y);
    virtual void handleMotion(int x, int y);
    virtual void handlePassiveMotion(int x, int y);
    virtual void handleReshape(int width, int height);
    virtual void handleSpecial(int key, int x, int y);
    virtual void handleVisibility(int state);
    virtual void handlePreDisplay();
    virtual void handlePostDisplay();
    virtual void handleTimer(unsigned char code);
    // Key releases, for a window that asked for them with watchKeyReleases;
    // by default nothing.
    virtual void handleKeyboardUp(unsigned char key, int x, int y);
    virtual void handleSpecialUp(int key, int x, int y);

    void open();
    // Runs handleClose, unregisters the window (which ends the process when
    // it was the last) and destroys the GLUT window. The window manager's
    // close and another client's destruction of the window end it the same
    // way.
    void close();
    void postRedisplay();
    void swapBuffers();
    // Arms a one-shot timer: after msecs milliseconds handleTimer(code) and
    // then handleTick(code) run on this window, if it is still registered.
    void setTimer(unsigned int msecs, unsigned char code);
    void setIdle(bool on);
    bool idle() const;
    // Starts a tick every msecs milliseconds; 0 stops re-arming, so the tick
    // already pending still arrives once.
    void setTick(unsigned int msecs);
    unsigned int tick() const;

    // The command menu (the window commands above) opens on the right button
    // of every window, and that button's presses go to the menu, never to
    // handleMouse; the GLUT menus are made as MenuTiming says. A window
    // that wants the right button for its scene detaches the menu; the
    // choice holds when the window is re-opened, until attachCommandMenu
    // brings the menu back.
    void detachCommandMenu();
    void attachCommandMenu();
    // Puts the window command `code` that the menu leaves out unless asked
    // (capturePNGCommand) into the command menu, at its place among the
    // others: the PNG capture right after the stencil capture. Does nothing
    // for a command that the menu has already.
    void offerCommand(int code);

    // From now on, and after every re-open, key releases arrive as
    // handleKeyboardUp and handleSpecialUp. A window that never asks has no
    // release callbacks installed at all.
    void watchKeyReleases();

    // The frame counter as "%08d" (wider when it needs more digits); the
    // counter advances.
    std::string nextFrameName();
    // Create fileName as a new file, redraw with handleDisplay only (no
    // swap), then write the colour buffer as PPM (or PNG), or the depth or
    // stencil buffer as PGM, into it. An existing name, a symbolic link
    // included, is never opened. False, with errno saying why, when the name
    // exists already, the file cannot be created or not every byte reaches
    // it; no file is left behind then.
    bool captureRGB(const std::string& fileName);
    bool captureZ(const std::string& fileName);
    bool captureStencil(const std::string& fileName);
    bool capturePNG(const std::string& fileName);

protected:
    ZylViewport viewport;
    GlutMenu leftMenu;
    GlutMenu rightMenu;
    bool doubleBuffered;
    int frameCounter = 0;
    bool idleEnabled = false;
    unsigned int tickInterval = 0;
    int windowId = -1;
    int x;
    int y;
    int width;
    int height;
    unsigned int displayMode;
    std::string title;
    bool openPending = false;
    bool commandMenuAttached = true;

private:
    friend class GlutMaster;

    bool keyReleasesWatched = false;
    // The commands offered beyond those that every menu has.
    std::vector<int> offeredCommands;
    MenuTiming menuTiming;
    // From the window's construction or the pointer's first entry on, as
    // menuTiming says: the attached menus are realised as soon as freeglut
    // allows.
    bool menusWanted;

    // The window's menu that is attached to button but not realised yet
    // (GLUT then hands the button's presses to the mouse callback); null
    // when there is none.
    GlutMenu* unrealisedMenu(int button);
    // Realises the attached menus once they are wanted; while a menu is open
    // (freeglut ends the process when a menu is made then), once it closes.
    void realiseWantedMenus();

    // close for a window whose GLUT window freeglut is destroying itself:
    // everything but glutDestroyWindow.
    void closeDestroyedByGlut();

    // Whether the command menu lists the window command code.
    bool offers(int code) const;

    // The capture of the window command code into fileName: 0, or the errno
    // of its failure (ENODEV when the window has no GLUT window).
    int capture(int code, const std::string& fileName);
};

#endif
