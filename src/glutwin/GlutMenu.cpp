#include "glutwin/GlutMenu.h"

#include <GL/glut.h>

GlutMenu::GlutMenu(int button)
    : button(button)
{
}

GlutMenu::~GlutMenu()
{
    clear();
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
