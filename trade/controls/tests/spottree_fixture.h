// The spot panel's function tree items, for the tree's tests (logic and window alike).
#pragma once

template <class Tree>
void FillSpotTree(Tree& t) {
    t.AddItem("买入", 100, 2, 0, 0);
    t.AddItem("卖出", 101, 3, 0, 0);
    t.AddItem("撤单", 102, 4, 0, 0);
    t.AddItem("查询", 103, 5, 2, 0);
    const char* queries[] = {"持仓单", "当日委托", "当日成交", "交割单", "历史成交", "商品信息"};
    for (int i = 0; i < 6; ++i) t.AddItem(queries[i], 104 + i, 6 + i, 0, 103);
    t.AddItem("预警", 111, 12, 0, 0);
    t.AddItem("申购", 112, 13, 2, 0);
    t.AddItem("申购商品信息", 113, 14, 0, 112);
    t.AddItem("申购记录", 114, 15, 0, 112);
    t.AddItem("修改密码", 116, 16, 0, 0);
}
