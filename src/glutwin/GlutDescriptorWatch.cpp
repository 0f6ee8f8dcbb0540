/*
 * Registers each watch with the loop under its own address, which comes back to arrived and tells
 * forget which one to drop.
 */
#include "glutwin/GlutDescriptorWatch.h"

#include "glutwin/internal/WatchingLoop.h"

#include <utility>

// readable is declared before watching, so it is set before the loop learns of this object.
GlutDescriptorWatch::GlutDescriptorWatch(int descriptor, std::function<void()> whenReadable)
    : readable(std::move(whenReadable))
    , watching(glutwin::WatchingLoop::watch(descriptor, arrived, this))
{}

GlutDescriptorWatch::~GlutDescriptorWatch()
{
    glutwin::WatchingLoop::forget(this);
}

void GlutDescriptorWatch::arrived(void* watch)
{
    static_cast<GlutDescriptorWatch*>(watch)->readable();
}
