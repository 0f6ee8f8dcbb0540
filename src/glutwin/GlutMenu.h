#ifndef GLUTWIN_GLUTMENU_H
#define GLUTWIN_GLUTMENU_H

#include <list>
#include <memory>

// A pop-up menu of a window: GLUT's menu identifier and the submenus it owns.
// Clearing it removes every item of its GLUT menu and tears the submenus down,
// depth first; the GLUT menu itself stays. Each window owns two of them. Use
// only from the thread that runs GLUT's main loop.
class GlutMenu {
public:
    explicit GlutMenu(int button);
    ~GlutMenu();

    GlutMenu(const GlutMenu&) = delete;
    GlutMenu& operator=(const GlutMenu&) = delete;

    void clear();

    int button;
    int menuId = -1;
    std::list<std::unique_ptr<GlutMenu>> submenus;
};

#endif
