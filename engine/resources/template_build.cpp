/*
 * Tracks one template instantiation: the files being built, the first error and the references
 * still to resolve. Entering a file adds a frame and pushes its index; leaving pops only the
 * index, so a frame's file name and root outlast the build of that file. References wait for a
 * final pass because a path may name an object created later.
 */
#include "engine/resources/template_build.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/resources/component_registry.h"

namespace eng {

namespace {

// Includes deeper than this are taken for a runaway chain, not a real layout.
constexpr std::size_t kMaxTemplateNesting = 16;

std::string place(const std::string& file, const JsonPointer& at) {
    const std::string pointer = at.to_string();
    return pointer.empty() ? file : file + ": " + pointer;
}

}  // namespace

bool TemplateBuild::failIn(const Frame& frame, const JsonPointer& at, const std::string& message) {
    if (!error_) error_ = place(frame.file, at) + ": " + message + frame.includedFrom;
    return false;
}

bool TemplateBuild::fail(const JsonPointer& at, const std::string& message) {
    // No file is open once the outermost one has been left, so an exception thrown while
    // references resolve is reported under this frame.
    static const Frame kNoFile{"<template>", "", nullptr};
    return failIn(open_.empty() ? kNoFile : frames_[open_.back()], at, message);
}

void TemplateBuild::deferReference(const JsonPointer& at, std::string path, Resolver resolve) {
    // Needs an open file. The frame is kept by index, since frames_ may reallocate as more files
    // are entered.
    deferred_.push_back({open_.back(), at, std::move(path), std::move(resolve)});
}

std::string TemplateBuild::componentName(std::type_index type) const {
    const ComponentTypeInfo* info = registry_->find(type);
    return info ? info->name() : std::string("matching");
}

bool TemplateBuild::enterTemplate(std::string file, const JsonPointer& includedAt) {
    if (open_.empty()) {
        open_.push_back(frames_.size());
        frames_.push_back({std::move(file), "", nullptr});
        return true;
    }
    // Only open files count, so siblings may include the same template.
    const bool cycle =
        std::any_of(open_.begin(), open_.end(), [&](std::size_t f) { return frames_[f].file == file; });
    if (cycle) return fail(includedAt, "template '" + file + "' includes itself");
    // The outermost file counts too: with 16 open, a 17th is refused.
    if (open_.size() >= kMaxTemplateNesting) return fail(includedAt, "templates nested too deep");
    const Frame& outer = frames_[open_.back()];
    // Built before the push_back below, which may reallocate frames_ and leave `outer` dangling.
    // If A includes B and B includes C, C's text names B, then A in inner parentheses.
    std::string includedFrom = " (included from " + place(outer.file, includedAt) + outer.includedFrom + ")";
    open_.push_back(frames_.size());
    frames_.push_back({std::move(file), std::move(includedFrom), nullptr});
    return true;
}

bool TemplateBuild::resolveReferences() {
    for (Deferred& d : deferred_) {
        const Frame& frame = frames_[d.frame];
        Object* root = frame.root;
        // A view, so d.path stays whole for the message; "././Panel" is looked up as "Panel", and
        // "./" becomes the root.
        std::string_view path = d.path;
        while (path.starts_with("./")) path.remove_prefix(2);
        Object* target = path.empty() || path == "." ? root : (root ? root->find(path) : nullptr);
        if (!target) return failIn(frame, d.at, "no object at '" + d.path + "' in this template");
        if (std::string problem = d.resolve(*target); !problem.empty()) return failIn(frame, d.at, problem);
    }
    deferred_.clear();
    return true;
}

}  // namespace eng
