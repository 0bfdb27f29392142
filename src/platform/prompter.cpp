/*
 * Keeps one Prompter, a QtPrompter made on first use; installPrompter swaps in another and returns
 * the old one so it can be put back.
 */
#include "platform/prompter.h"

#include "platform/qt_prompter.h"

namespace {
std::unique_ptr<Prompter>& current()
{
    static std::unique_ptr<Prompter> instance = std::make_unique<QtPrompter>();
    return instance;
}
} // namespace

Prompter& prompter()
{
    return *current();
}

std::unique_ptr<Prompter> installPrompter(std::unique_ptr<Prompter> replacement)
{
    std::swap(current(), replacement);
    return replacement;
}
