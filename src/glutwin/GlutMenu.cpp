#include "glutwin/GlutMenu.h"

#include "glutwin/internal/MenuCreation.h"

#include <GL/glut.h>

GlutMenu::GlutMenu(int button)
    : button(button)
{}

GlutMenu::~GlutMenu()
{
    clear();
}

void GlutMenu::create(void (*choice)(int value))
{
    if (menuId != -1) {
        return;
    }
    callback = choice;
    // glutCreateMenu makes the new menu current but leaves the current window
    // as it was.
    const glutwin::MenuCreation creation;
    menuId = glutCreateMenu(callback);
}

void GlutMenu::addEntry(const std::string& label, int value)
{
    if (menuId == -1) {
        return;
    }
    glutSetMenu(menuId);
    glutAddMenuEntry(label.c_str(), value);
}

GlutMenu* GlutMenu::addSubmenu(const std::string& label)
{
    if (menuId == -1) {
        return nullptr;
    }
    submenus.push_back(std::make_unique<GlutMenu>(button));
    GlutMenu* submenu = submenus.back().get();
    submenu->create(callback);
    glutSetMenu(menuId);
    glutAddSubMenu(label.c_str(), submenu->menuId);
    submenu->item = glutGet(GLUT_MENU_NUM_ITEMS);
    return submenu;
}

void GlutMenu::removeSubmenu(const GlutMenu* submenu)
{
    for (auto owned = submenus.begin(); owned != submenus.end(); ++owned) {
        if (owned->get() != submenu) {
            continue;
        }
        const int removedItem = submenu->item;
        const int removedMenu = submenu->menuId;
        glutSetMenu(menuId);
        glutRemoveMenuItem(removedItem);
        // GLUT renumbers the items after the removed one.
        for (const std::unique_ptr<GlutMenu>& other : submenus) {
            if (other->item > removedItem) {
                --other->item;
            }
        }
        submenus.erase(owned);
        glutDestroyMenu(removedMenu);
        return;
    }
}

void GlutMenu::attach()
{
    if (menuId == -1) {
        return;
    }
    glutSetMenu(menuId);
    glutAttachMenu(button);
}

void GlutMenu::detach()
{
    if (menuId == -1) {
        return;
    }
    glutDetachMenu(button);
}

void GlutMenu::clear()
{
    if (menuId != -1) {
        glutSetMenu(menuId);
        const int itemCount = glutGet(GLUT_MENU_NUM_ITEMS);
        for (int i = 0; i < itemCount; ++i) {
            // GLUT renumbers the items after a removal: item 1 is always next.
            glutRemoveMenuItem(1);
        }
    }
    // Each submenu's destructor clears it the same way.
    submenus.clear();
}
