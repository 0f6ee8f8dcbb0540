#include "glutwin/GlutMenu.h"

#include <GL/glut.h>

GlutMenu::GlutMenu(int button)
    : button(button)
{}

GlutMenu::~GlutMenu()
{
    clear();
}

void GlutMenu::create(void (*callback)(int value))
{
    if (menuId != -1) {
        return;
    }
    // glutCreateMenu makes the new menu current but leaves the current window
    // as it was.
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
