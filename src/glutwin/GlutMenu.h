#ifndef GLUTWIN_GLUTMENU_H
#define GLUTWIN_GLUTMENU_H

#include <list>
#include <memory>
#include <string>

// A pop-up menu of a window: GLUT's menu identifier and the submenus it owns.
// It is created once, filled with entries and attached to its mouse button of
// the window (again after the window is re-opened: the GLUT menu outlives the
// GLUT window). Clearing it removes every item of its GLUT menu and tears the
// submenus down, depth first; the GLUT menu itself stays. Each window owns two
// of them. Use only from the thread that runs GLUT's main loop, and not from
// the menu's own callback, which must leave the menu as it is.
class GlutMenu {
public:
    explicit GlutMenu(int button);
    ~GlutMenu();

    GlutMenu(const GlutMenu&) = delete;
    GlutMenu& operator=(const GlutMenu&) = delete;

    // Creates the GLUT menu, whose choices GLUT hands to callback with the
    // menu's window as the current window. Does nothing when there is one.
    void create(void (*callback)(int value));
    // Appends an entry that chooses value.
    void addEntry(const std::string& label, int value);
    // Appends an entry that opens a new submenu, owned by this menu, whose
    // choices GLUT hands to this menu's callback; the submenu is returned
    // for filling. Null when this menu has no GLUT menu.
    GlutMenu* addSubmenu(const std::string& label);
    // Takes the entry of submenu, one of this menu's, out of this menu and
    // tears the submenu down, its GLUT menu too.
    void removeSubmenu(const GlutMenu* submenu);
    // Attaches the menu to button of GLUT's current window.
    void attach();
    // Detaches whatever menu button of GLUT's current window has; the menu
    // itself stays as it is.
    void detach();
    void clear();

    int button;
    int menuId = -1;
    void (*callback)(int value) = nullptr;
    // The number of this submenu's entry in the menu that owns it (GLUT
    // counts items from 1).
    int item = 0;
    std::list<std::unique_ptr<GlutMenu>> submenus;
};

#endif
