#pragma once

#include "protocol/tblogpost.h"

#include <vector>

// Recent posts in the order of the answer; the list owns them.
class TBlogPostList {
public:
    void Add(TBlogPost post) { m_posts.push_back(std::move(post)); }
    int Count() const { return int(m_posts.size()); }
    const TBlogPost& Items(int index) const { return m_posts.at(size_t(index)); }
    auto begin() const { return m_posts.begin(); }
    auto end() const { return m_posts.end(); }

private:
    std::vector<TBlogPost> m_posts;
};
