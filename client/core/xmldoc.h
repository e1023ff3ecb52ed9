// CXmlDoc: a small XML reader and writer for the update manifest. It reads a document from a
// text into a tree and walks it with a position, as the update check needs: find the next
// element of a name among the current siblings, step into and out of an element, restart
// among the current element's children, read an element's text or attribute, replace an
// element's text, and write the document back.
#pragma once
#include <string>
#include <vector>

class CXmlDoc {
public:
    // Parses the text; false (and an empty document) when it is not well-formed XML.
    bool SetDoc(const std::string& text);
    std::string GetDoc() const;
    bool Save(const std::string& path) const;

    // Finds the next element named name (any element for an empty name) after the current
    // one among the siblings at this level; it becomes the current element.
    bool FindElem(const std::string& name = std::string());
    // The current element's children become the level searched; false without a current element.
    bool IntoElem();
    bool OutOfElem();
    // The search at this level starts again before its first element.
    void ResetMainPos();

    std::string GetTagName() const;
    std::string GetData() const;
    std::string GetAttrib(const std::string& name) const;
    bool SetData(const std::string& text);

    // Deeper documents are refused: a manifest is three levels deep.
    static const int kMaxDepth = 64;

private:
    struct Node {
        std::string name;
        std::vector<std::pair<std::string, std::string>> attributes;
        std::string text;
        std::vector<Node> children;
    };
    struct Level {
        Node* parent;
        int current;  // index of the current child, -1 before the first
    };
    class Parser;

    Node* Current() const;
    static void Write(const Node& n, std::string& out);

    Node m_root;  // holds the document element as its only child
    std::string m_prolog;
    std::vector<Level> m_levels;
};
