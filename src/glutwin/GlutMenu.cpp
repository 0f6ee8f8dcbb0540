/*
 * Records a menu's entries and submenus, and makes the GLUT menu from that record only when
 * realise() runs. Until then changes touch the record alone; afterwards each one is repeated in
 * GLUT at once. create() has to come first, because adding, attaching and realising do nothing
 * without it. The submenus vector owns the nested menus, entries points at them, and a submenu's
 * item is its place in entries counted from 1, as GLUT counts.
 */
#include "glutwin/GlutMenu.h"

#include <GL/glut.h>

#include <algorithm>

GlutMenu::GlutMenu(int button)
    : button(button)
{}

GlutMenu::~GlutMenu()
{
    clear();
}

// Makes no GLUT menu yet. A second call is ignored, so the first callback stays.
void GlutMenu::create(void (*choice)(int value))
{
    if (isCreated) {
        return;
    }
    callback = choice;
    isCreated = true;
}

bool GlutMenu::created() const
{
    return isCreated;
}

void GlutMenu::addEntry(const std::string& label, int value)
{
    if (!isCreated) {
        return;
    }
    entries.push_back({label, value, nullptr});
    if (realised()) {
        glutSetMenu(menuId);
        glutAddMenuEntry(label.c_str(), value);
    }
}

// The index counts from 0 and is clamped, so a negative one inserts at the front and one past the
// end appends. With entries A, B, C and index 1, a submenu at B moves from item 2 to 3, and GLUT
// items 2 to 4 are rewritten as X, B, C.
void GlutMenu::insertEntry(int index, const std::string& label, int value)
{
    if (!isCreated) {
        return;
    }
    const int place = std::clamp(index, 0, static_cast<int>(entries.size()));
    entries.insert(entries.begin() + place, {label, value, nullptr});
    for (const std::unique_ptr<GlutMenu>& submenu : submenus) {
        if (submenu->item > place) {
            ++submenu->item;
        }
    }
    if (!realised()) {
        return;
    }
    // GLUT only appends: every item from the new one on is written again
    // one place further down, into the item appended for the last.
    glutSetMenu(menuId);
    glutAddMenuEntry("", 0);
    for (int item = place + 1; item <= static_cast<int>(entries.size()); ++item) {
        const Entry& entry = entries[static_cast<std::size_t>(item - 1)];
        if (entry.submenu == nullptr) {
            glutChangeToMenuEntry(item, entry.label.c_str(), entry.value);
        } else {
            glutChangeToSubMenu(item, entry.label.c_str(), entry.submenu->menuId);
        }
    }
}

GlutMenu* GlutMenu::addSubmenu(const std::string& label)
{
    if (!isCreated) {
        return nullptr;
    }
    submenus.push_back(std::make_unique<GlutMenu>(button));
    GlutMenu* submenu = submenus.back().get();
    // Sharing the callback brings choices in the submenu to the same function as the parent's.
    submenu->create(callback);
    entries.push_back({label, 0, submenu});
    submenu->item = static_cast<int>(entries.size());
    if (realised()) {
        submenu->realise();
        glutSetMenu(menuId);
        glutAddSubMenu(label.c_str(), submenu->menuId);
    }
    return submenu;
}

// A pointer that is not among this menu's direct submenus changes nothing. After a removal the
// caller's pointer dangles.
void GlutMenu::removeSubmenu(const GlutMenu* submenu)
{
    for (auto owned = submenus.begin(); owned != submenus.end(); ++owned) {
        if (owned->get() != submenu) {
            continue;
        }
        // Copied because the erase below destroys the submenu, while its GLUT menu is destroyed
        // only after that: the submenu's destructor still empties it through menuId.
        const int removedItem = submenu->item;
        const int removedMenu = submenu->menuId;
        entries.erase(entries.begin() + (removedItem - 1));
        // GLUT renumbers the items after the removed one.
        for (const std::unique_ptr<GlutMenu>& other : submenus) {
            if (other->item > removedItem) {
                --other->item;
            }
        }
        if (realised()) {
            glutSetMenu(menuId);
            glutRemoveMenuItem(removedItem);
        }
        submenus.erase(owned);
        if (removedMenu != -1) {
            glutDestroyMenu(removedMenu);
        }
        return;
    }
}

void GlutMenu::attach()
{
    if (!isCreated) {
        return;
    }
    isAttached = true;
    if (realised()) {
        glutSetMenu(menuId);
        glutAttachMenu(button);
    }
}

void GlutMenu::detach()
{
    if (!isCreated) {
        return;
    }
    isAttached = false;
    if (realised()) {
        // GLUT detaches by button from the current window, not from the current menu, so the
        // menu's window must be current here.
        glutDetachMenu(button);
    }
}

bool GlutMenu::attached() const
{
    return isAttached;
}

void GlutMenu::realise()
{
    if (!isCreated || realised()) {
        return;
    }
    // glutCreateMenu makes the new menu current but leaves the current
    // window as it was.
    menuId = glutCreateMenu(callback);
    for (const Entry& entry : entries) {
        if (entry.submenu == nullptr) {
            glutSetMenu(menuId);
            glutAddMenuEntry(entry.label.c_str(), entry.value);
            continue;
        }
        // Made before the entry here can name its menu; making it changes
        // the current menu.
        entry.submenu->realise();
        glutSetMenu(menuId);
        glutAddSubMenu(entry.label.c_str(), entry.submenu->menuId);
    }
    // Carries out an attach() made before the GLUT menu existed, on whichever window is current
    // now.
    if (isAttached) {
        glutSetMenu(menuId);
        glutAttachMenu(button);
    }
}

bool GlutMenu::realised() const
{
    return menuId != -1;
}

void GlutMenu::clear()
{
    if (realised()) {
        glutSetMenu(menuId);
        // Read once, since the number falls with each removal: asked again on each pass, a menu of
        // 4 items would keep 2.
        const int itemCount = glutGet(GLUT_MENU_NUM_ITEMS);
        for (int i = 0; i < itemCount; ++i) {
            // GLUT renumbers the items after a removal: item 1 is always next.
            glutRemoveMenuItem(1);
        }
    }
    entries.clear();
    // Each submenu's destructor clears it the same way.
    submenus.clear();
}
