%code requires {
// Generated LALR(1) parser of the INI dialect.
class CIniLexer;
class CIniDocument;
struct IniParseContext {
    CIniLexer* lexer;
    CIniDocument* doc;
};
int IniParse(IniParseContext* ctx);
}

%code {
#include "ini_document.h"
#include "ini_lexer.h"
#include "ini_errors.h"

// The state stack starts small and grows, but not past a depth whose nesting the writer and
// the tree's destructors could no longer walk without exhausting the thread's stack.
#define YYINITDEPTH 100
#define YYMAXDEPTH INI_PARSER_MAX_DEPTH

static int iniyylex(char** value, IniParseContext* ctx) { return ctx->lexer->Next(value); }
static void iniyyerror(IniParseContext* ctx, const char* msg) { IniParserError(ctx->lexer, msg); }
}

%define api.pure full
%define api.prefix {iniyy}
%define api.token.prefix {TK_}
%define api.value.type {char*}
%define parse.error simple
%param {IniParseContext* ctx}

%token LTLT GTGT WORD DOMAIN STRING COMMENT EOL

%%

document
    : %empty
    | document section_head
    | document comment
    | document key_entry
    | document domain_block
    | document ';'
    | document EOL
    ;

section_head
    : '[' WORD ']'                      { ctx->doc->OpenSection($2); }
    ;

comment
    : COMMENT                           { ctx->doc->AddComment($1); }
    ;

domain_block
    : domain_head '{' document '}'      { ctx->doc->CloseDomain(); }
    ;

domain_head
    : DOMAIN LTLT WORD GTGT             { ctx->doc->OpenDomain($3); }
    ;

key_entry
    : key_head value_list
    ;

key_head
    : WORD '='                          { ctx->doc->OpenKey($1); }
    ;

value_list
    : item
    | value_list ',' item
    ;

item
    : scalar                            { ctx->doc->AddText($1); }
    | list_open value_list '}'          { ctx->doc->CloseList(); }
    | list_open value_list ',' '}'      { ctx->doc->CloseList(); }
    | EOL
    ;

list_open
    : '{'                               { ctx->doc->OpenList(); }
    | EOL '{'                           { ctx->doc->OpenList(); }
    ;

scalar
    : WORD
    | STRING
    ;

%%

int IniParse(IniParseContext* ctx) { return iniyyparse(ctx); }
