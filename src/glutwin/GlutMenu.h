#ifndef GLUTWIN_GLUTMENU_H
#define GLUTWIN_GLUTMENU_H

#include "glutwin/Export.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

// A pop-up menu of a window: its entries, the submenus it owns, and whether
// it is attached to its mouse button of the window. Each window owns two of
// them.
//
// freeglut gives every menu a GL context when the menu is created, so the
// GLUT menus may be made later than the menu: until it is realised the menu
// keeps what it is given, and menuId is -1. A window realises its attached
// menus with the window or when the pointer first enters it (see
// GlutWindow::MenuTiming); a caller that wants GLUT's menu sooner realises
// it itself.
// From then on every change reaches GLUT at once, and the GLUT menu outlives
// the GLUT window: attaching it again after the window is re-opened attaches
// the same menu. Clearing the menu removes every entry and tears the
// submenus down, depth first; a GLUT menu itself stays.
//
// Use only from the thread that runs GLUT's main loop, never while a menu is
// open (freeglut forbids changing menus then), and not from the menu's own
// callback, which must leave the menu as it is.
class GLUTWIN_EXPORT GlutMenu {
public:
    explicit GlutMenu(int button);
    ~GlutMenu();

    GlutMenu(const GlutMenu&) = delete;
    GlutMenu& operator=(const GlutMenu&) = delete;

    // Makes the menu, whose choices GLUT hands to callback with the menu's
    // window as the current window. Does nothing when there is one.
    void create(void (*callback)(int value));
    bool created() const;
    // Appends an entry that chooses value.
    void addEntry(const std::string& label, int value);
    // Puts an entry that chooses value before the entry at index (0 for the
    // first; the number of entries or more appends it).
    void insertEntry(int index, const std::string& label, int value);
    // Appends an entry that opens a new submenu, owned by this menu, whose
    // choices GLUT hands to this menu's callback; the submenu is returned
    // for filling. Null when this menu was not created.
    GlutMenu* addSubmenu(const std::string& label);
    // Takes the entry of submenu, one of this menu's, out of this menu and
    // tears the submenu down, its GLUT menu too.
    void removeSubmenu(const GlutMenu* submenu);
    // Attaches the menu to button of GLUT's current window: at once when it
    // is realised, otherwise when it is.
    void attach();
    // Detaches whatever menu button of GLUT's current window has, once this
    // menu is realised; the menu itself stays as it is.
    void detach();
    bool attached() const;
    // Makes the GLUT menus of this menu and of its submenus, with their
    // entries, and attaches this one to button of GLUT's current window if
    // it is attached. Does nothing when the menu is realised already or was
    // not created.
    void realise();
    bool realised() const;
    void clear();

    int button;
    // GLUT's menu, from realise on; -1 before.
    int menuId = -1;
    void (*callback)(int value) = nullptr;
    // The number of this submenu's entry in the menu that owns it (GLUT
    // counts items from 1).
    int item = 0;
    std::list<std::unique_ptr<GlutMenu>> submenus;

private:
    // An entry that chooses value, or opens submenu when there is one.
    struct Entry {
        std::string label;
        int value;
        GlutMenu* submenu;
    };

    std::vector<Entry> entries;
    bool isCreated = false;
    bool isAttached = false;
};

#endif
