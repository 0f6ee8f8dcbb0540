#ifndef GLUTWIN_INTERNAL_MENUCREATION_H
#define GLUTWIN_INTERNAL_MENUCREATION_H

namespace glutwin {

// freeglut 3.4 gives every menu's window a GL context of its own and makes
// one more, never used, with the first menu; with Mesa's llvmpipe each costs
// about 2.4 MB, more than the rest of a small viewer's heap. A menu draws its
// box and labels with state it sets itself at every display, so while a
// MenuCreation lives, the contexts that freeglut creates for it are one
// context that every menu window shares, destroyed with the last of them.
// The library defines glXCreateNewContext and glXDestroyContext for that,
// which hand every other context straight to GL's own.
class MenuCreation {
public:
    MenuCreation();
    ~MenuCreation();

    MenuCreation(const MenuCreation&) = delete;
    MenuCreation& operator=(const MenuCreation&) = delete;
};

}

#endif
