<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>EngineMessage</name>
    <message>
        <source>Cannot open %1.
(%2.)</source>
        <translation>无法打开 %1。
（%2。）</translation>
    </message>
    <message>
        <source>Cannot save readonly file %1.</source>
        <translation>无法保存只读文件 %1。</translation>
    </message>
    <message>
        <source>Cannot save %1. (%2)</source>
        <translation>无法保存 %1。（%2）</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>无法写入 %1。</translation>
    </message>
    <message>
        <source>Cannot read %1: the data ended early.</source>
        <translation>无法读取 %1：数据提前结束。</translation>
    </message>
    <message>
        <source>Cannot read %1: its size cannot be determined.</source>
        <translation>无法读取 %1：无法确定其大小。</translation>
    </message>
    <message>
        <source>Cannot read %1: another program changed the file while it was open.</source>
        <translation>无法读取 %1：文件打开期间被另一个程序更改。</translation>
    </message>
    <message>
        <source>Cannot write recovery file %1. (%2)</source>
        <translation>无法写入恢复文件 %1。（%2）</translation>
    </message>
    <message>
        <source>Cannot recover the changes to %1: the file has changed since.</source>
        <translation>无法恢复对 %1 的更改：此后该文件已被更改。</translation>
    </message>
    <message>
        <source>The recovery file is damaged</source>
        <translation>恢复文件已损坏</translation>
    </message>
    <message>
        <source>Not a recovery file</source>
        <translation>不是恢复文件</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.</source>
        <translation>无法读取 %1：%2。</translation>
    </message>
    <message>
        <source>Cannot insert: %1.</source>
        <translation>无法插入：%1。</translation>
    </message>
    <message>
        <source>the document would be %1 bytes; at most %2 bytes can be edited</source>
        <translation>文档将有 %1 字节，最多只能编辑 %2 字节</translation>
    </message>
    <message>
        <source>Cannot update undo storage</source>
        <translation>无法更新撤消存储</translation>
    </message>
    <message>
        <source>Cannot create backup %1. (%2)</source>
        <translation>无法创建备份 %1。（%2）</translation>
    </message>
    <message>
        <source>Cannot delete previous backup %1. (%2)</source>
        <translation>无法删除以前的备份 %1。（%2）</translation>
    </message>
    <message>
        <source>Cannot create temporary file %1. (%2)</source>
        <translation>无法创建临时文件 %1。（%2）</translation>
    </message>
    <message>
        <source>Cannot use temporary file %1. (%2)</source>
        <translation>无法使用临时文件 %1。（%2）</translation>
    </message>
    <message>
        <source>Operation cancelled</source>
        <translation>操作已取消</translation>
    </message>
    <message>
        <source>Data position/length out of data bounds</source>
        <translation>数据位置或长度超出数据范围</translation>
    </message>
    <message>
        <source>Invalid selection start</source>
        <translation>无效的选择起点</translation>
    </message>
    <message>
        <source>Invalid selection end</source>
        <translation>无效的选择终点</translation>
    </message>
    <message>
        <source>Invalid bookmark index</source>
        <translation>无效的书签编号</translation>
    </message>
    <message>
        <source>Cannot use unicode mode with odd-sized files</source>
        <translation>大小为奇数的文件不能使用Unicode模式</translation>
    </message>
    <message>
        <source>Translations cannot be used in unicode mode</source>
        <translation>Unicode模式下不能使用翻译</translation>
    </message>
    <message>
        <source>No row fits on the page</source>
        <translation>页面上一行也放不下</translation>
    </message>
    <message>
        <source>Invalid page index</source>
        <translation>无效的页码</translation>
    </message>
    <message>
        <source>Printing failed</source>
        <translation>打印失败</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation>“%1”不是有效的整数值。</translation>
    </message>
    <message>
        <source>Cannot get disk access. There is no drive %1 (%2 found).</source>
        <translation>无法访问磁盘。没有驱动器 %1（找到 %2 个）。</translation>
    </message>
    <message>
        <source>Cannot get disk geometry.</source>
        <translation>无法获取磁盘几何参数。</translation>
    </message>
    <message>
        <source>Number of bytes to read must be aligned to 512 bytes.</source>
        <translation>要读取的字节数必须是512的倍数。</translation>
    </message>
    <message>
        <source>Number of bytes to read must not be negative.</source>
        <translation>要读取的字节数不能为负数。</translation>
    </message>
    <message>
        <source>The number of sectors to read must not be negative.</source>
        <translation>要读取的扇区数不能为负数。</translation>
    </message>
    <message>
        <source>Cannot move before the first sector of the drive.</source>
        <translation>不能移到驱动器的第一个扇区之前。</translation>
    </message>
    <message>
        <source>Read-only access granted.</source>
        <translation>只获得了只读访问权限。</translation>
    </message>
    <message>
        <source>Drive %1 has no partition %2 (it lists %3).</source>
        <translation>驱动器 %1 没有分区 %2（它列出 %3 个）。</translation>
    </message>
    <message>
        <source>Cannot write the sectors read from %1.</source>
        <translation>无法写入从 %1 读取的扇区。</translation>
    </message>
    <message>
        <source>Cannot write the memory read.</source>
        <translation>无法写入读取的内存。</translation>
    </message>
    <message>
        <source>No physical memory has been read.</source>
        <translation>尚未读取物理内存。</translation>
    </message>
    <message>
        <source>the data holds %1 bytes; at most %2 bytes can be read at once</source>
        <translation>数据有 %1 字节，一次最多只能读取 %2 字节</translation>
    </message>
    <message>
        <source>the text holds %1 bytes; at most %2 bytes can be inserted at once</source>
        <translation>文本有 %1 字节，一次最多只能插入 %2 字节</translation>
    </message>
    <message>
        <source>The file is %1 bytes; at most %2 bytes can be dropped at once</source>
        <translation>文件有 %1 字节，一次最多只能拖放 %2 字节</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>the unsaved changes hold %1 bytes; at most %2 bytes can be kept for recovery</source>
        <translation>未保存的更改有 %1 字节，恢复副本最多只能保存 %2 字节</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>&apos;%1&apos; is not a valid number of years (0 to 255)</source>
        <translation>“%1”不是有效的年数（0到255）</translation>
    </message>
</context>
<context>
    <name>TCodeClipboard</name>
    <message>
        <source>选定内容超过 %1 MiB，太大，无法复制为文本。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文档是只读的，无法粘贴。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剪贴板上没有文本。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有粘贴任何内容。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴十六进制文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴 Base64 文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文本中没有字节。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这 %1 个字节会超出文件末尾，而文件大小已锁定。没有粘贴任何内容。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 个字节不是整数个 %2 字节单位。没有粘贴任何内容。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C 数组</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Python bytes 字面量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rust 字节切片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go 字节切片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>十六进制字符串</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>带空格的十六进制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>十六进制文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base64 文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行第 %2 列：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字符“%1”不属于这种文本。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数字“%1”没有配对，每个字节需要两位数字。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0x 或 \x 后面的字节需要两位十六进制数字。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0x 或 \x 后面的字节只有两位数字，“%1”是多余的。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反斜杠后面必须是 x。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”不能出现在这里：“=”只用于补齐最后一组四个字符。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文本在一组四个字符的中间结束。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”含有最后一个字节之外的位。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCollapsibleSplitter</name>
    <message>
        <source>双击以折叠或展开面板</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCompareSession</name>
    <message>
        <source>另一侧的大小不能改变，此差异无法复制。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCustomHexEditor</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>TDiskFollower</name>
    <message>
        <source>%1 已被另一个程序删除。窗口保留其内容；保存会重新创建该文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已被另一个程序更改，而此窗口中有未保存的更改。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已被另一个程序改写。此窗口的未更改字节是按需从该文件读取的，因此对这么大的文档无法保留您的更改；请重新载入或将更改另存为新文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重新载入并放弃我的更改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留我的更改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暂不处理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将我的更改另存为…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已保留您的更改；保存时将覆盖另一个程序写入的 %1。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDocumentOpener</name>
    <message>
        <source>%1 是文件夹，不是文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 是命名管道 (FIFO)，不是普通文件，无法打开。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 是字符设备，不是普通文件，无法打开。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 是块设备，不是普通文件；请用“磁盘”读取它的扇区。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 是套接字，不是普通文件，无法打开。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 不是普通文件，无法打开。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %s does not exist.</source>
        <translation>文件 %s 不存在。</translation>
    </message>
</context>
<context>
    <name>TEditorMenus</name>
    <message>
        <source>工具</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解析</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重做</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剪切</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入半字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除半字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转换文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件属性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找上一个</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转到地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示偏移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>十六进制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>十进制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>八进制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>行大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>列宽度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>翻译</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANSI</source>
        <translation>ANSI</translation>
    </message>
    <message>
        <source>OEM代码页850</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ASCII 7位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>EBCDIC代码页038</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>交换半字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示标尺</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicode字符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicode大字节序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>交换字节序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地日期时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从文件加载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存到文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo </source>
        <translation>撤消 </translation>
    </message>
    <message>
        <source>复制为</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴为</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
</context>
<context>
    <name>TEditorStatusBar</name>
    <message>
        <source>%1   (saved as %2)</source>
        <translation>%1   （已另存为 %2）</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>已修改</translation>
    </message>
    <message>
        <source>插入</source>
        <comment>status bar: typing inserts</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>改写</source>
        <comment>status bar: typing overwrites</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入模式：输入的字节插入到光标处。按 Insert 键切换。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>改写模式：输入的字节替换光标处的字节，文档末尾之后不能输入。按 Insert 键切换。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFileCommands</name>
    <message>
        <source>%1 未载入此窗口，不会被覆盖。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已被另一个程序更改。仍要覆盖吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已被另一个文件替换。仍要保存吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将更改保存到文件 %1？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法重新载入另一个程序更改的文件：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已被另一个程序更改，已重新载入。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1. (%2)</source>
        <translation>无法打开 %1。（%2）</translation>
    </message>
    <message>
        <source>%1 有 %2，太大，无法插入；一次最多可以插入 %3。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1. (%2)</source>
        <translation>无法读取 %1。（%2）</translation>
    </message>
    <message>
        <source>Append File</source>
        <translation>追加文件</translation>
    </message>
    <message>
        <source>Insert File</source>
        <translation>插入文件</translation>
    </message>
</context>
<context>
    <name>TFileDialogs</name>
    <message>
        <source>All files</source>
        <translation>所有文件</translation>
    </message>
</context>
<context>
    <name>TFilePropertiesDialog</name>
    <message>
        <source>文件属性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>所有者</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>权限</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>访问时间</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormatSelDialog</name>
    <message>
        <source>Select data format</source>
        <translation>选择数据格式</translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex text</source>
        <translation>十六进制文本</translation>
    </message>
</context>
<context>
    <name>TFrameActions</name>
    <message>
        <source>新建</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>追加文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比较文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存为</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择另存为</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内存转储</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>磁盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>磁盘转储</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>级联</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横向平铺</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>垂直平铺</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>窗口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对齐比较文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比较文件，找出插入和删除的字节</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THexEditorEx</name>
    <message>
        <source>Cut to clipboard</source>
        <translation>剪切到剪贴板</translation>
    </message>
    <message numerus="yes">
        <source>%n entries of the file list are not local files; they were skipped.</source>
        <translation>
            <numerusform>文件列表中有 %n 项不是本地文件，已跳过。</numerusform>
        </translation>
    </message>
    <message>
        <source>There are no bytes to insert.</source>
        <translation>没有可插入的字节。</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>从剪贴板粘贴</translation>
    </message>
    <message>
        <source>Data dropped</source>
        <translation>拖放数据</translation>
    </message>
    <message>
        <source>Data moved</source>
        <translation>移动数据</translation>
    </message>
    <message>
        <source>复制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要把 %1 复制到剪贴板吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选定内容有 %1，太大，无法复制；一次最多可以复制 %2。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THexUndoKind</name>
    <message>
        <source>Change byte(s)</source>
        <translation>更改字节</translation>
    </message>
    <message>
        <source>Remove data</source>
        <translation>删除数据</translation>
    </message>
    <message>
        <source>Insert buffer</source>
        <translation>插入数据</translation>
    </message>
    <message>
        <source>替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append buffer</source>
        <translation>追加数据</translation>
    </message>
    <message>
        <source>插入半字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除半字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor movement</source>
        <translation>光标移动</translation>
    </message>
    <message>
        <source>Multiple modification</source>
        <translation>多处修改</translation>
    </message>
    <message>
        <source>All data saved</source>
        <translation>全部数据已保存</translation>
    </message>
</context>
<context>
    <name>TInspector</name>
    <message>
        <source>位置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始偏移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>十六进制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>二进制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRC 32</source>
        <translation>CRC 32</translation>
    </message>
    <message>
        <source>MD5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>签署</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WIN SYS 64</source>
        <translation>WIN SYS 64</translation>
    </message>
    <message>
        <source>WIN FILE 64</source>
        <translation>WIN FILE 64</translation>
    </message>
    <message>
        <source>UNIX 32</source>
        <translation>UNIX 32</translation>
    </message>
    <message>
        <source>DOS 32</source>
        <translation>DOS 32</translation>
    </message>
    <message>
        <source>OLE 64</source>
        <translation>OLE 64</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
    <message>
        <source>ASM</source>
        <translation>ASM</translation>
    </message>
    <message>
        <source>摘要</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>TInspectorUpdater</name>
    <message>
        <source>正在计算… %1%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TInspectorValueWriter</name>
    <message>
        <source>文档是只读的，不能编辑值。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这一行的值不能编辑。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”不是这一行能读的数字。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 超出了这一行的 %2 个字节能容纳的范围。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”不是有效的日期时间（可用 ISO 8601，如 2024-03-05 14:07:09，或本地格式）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 超出了这一行能表示的日期范围。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这一行不能精确表示 %1（只有日期、两秒的步长，或本地时钟跳过的时间）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”不是 GUID（格式如 {00112233-4455-6677-8899-AABBCCDDEEFF}）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在改写模式下，这 %1 个字节会超出数据的末尾。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMDIButtonGroup</name>
    <message>
        <source>MDIButtonGroup can be put only on Form.</source>
        <translation>MDIButtonGroup只能放在窗体上。</translation>
    </message>
    <message>
        <source>MDIButtonGroup can be put only on MDIForm.</source>
        <translation>MDIButtonGroup只能放在MDI窗体上。</translation>
    </message>
    <message>
        <source>Only one MDIButtonGroup can be put on MDIForm.</source>
        <translation>MDI窗体上只能放一个MDIButtonGroup。</translation>
    </message>
</context>
<context>
    <name>TMessageService</name>
    <message>
        <source>Confirmation</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>TNotepadFiles</name>
    <message>
        <source>Cannot open %1. (%2)</source>
        <translation>无法打开 %1。（%2）</translation>
    </message>
</context>
<context>
    <name>TNotepadMemo</name>
    <message>
        <source> Line: %d   Col: %d   Lines: %d   Char: %2.2x   Sel: %d </source>
        <translation> 行：%d   列：%d   行数：%d   字符：%2.2x   选择：%d </translation>
    </message>
</context>
<context>
    <name>TNotepadPanel</name>
    <message>
        <source>记事本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;无文本&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPrintCommandRun</name>
    <message>
        <source>%1 要打印 %2 页，超过 %3 页；请用 --pages 指定要打印的页（如 --pages 1-%3）。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TProgressDialog</name>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRecoveryPrompt</name>
    <message>
        <source>恢复文件 %1 无法读取（%2），它保留在原处。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复对 %1 的未保存更改？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些更改之后，该文件已被更改或删除，因此无法在其上恢复；可以将它们作为新文档打开。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>作为新文档恢复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些更改之后，该文件已被更改或删除，而这些更改需要该文件原来的字节，因此无法恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下次启动时再问</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TScanCommands</name>
    <message>
        <source>另外找到 %d 个结果未列出（列表上限为 %d 行）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索Unicode字符串...请稍候</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索ASCII字符串...请等待</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ASCII字符串搜索</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicode字符串搜索</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期时间分析结果(%s,%d)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索日期时间...请稍候</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disassembling...please wait</source>
        <translation>反汇编...请稍候</translation>
    </message>
</context>
<context>
    <name>TScanMenus</name>
    <message>
        <source>反汇编</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标记为0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期时间搜索</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字符串搜索</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next difference</source>
        <translation>下一个差异</translation>
    </message>
    <message>
        <source>Previous difference</source>
        <translation>上一个差异</translation>
    </message>
    <message>
        <source>清除比较结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制此差异到另一侧</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSearchCommands</name>
    <message>
        <source>正在搜索…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要搜索的数据的大小必须是每个单位字节的倍数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未找到匹配。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>全部替换</translation>
    </message>
    <message>
        <source>替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更换数据的大小必须是每个单位字节的倍数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 replacements.</source>
        <translation>已替换 %1 处。</translation>
    </message>
    <message>
        <source>转到...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>值是无效的偏移量。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSourceLoader</name>
    <message>
        <source>正在读取 %1…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TWinBarMenu</name>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;无&gt;</translation>
    </message>
    <message>
        <source>还原</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部最小化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TdlgDD</name>
    <message>
        <source>磁盘转储</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择磁盘和扇区转储</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>起始扇区：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要读取的扇区：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>驱动器 %1 未列出：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统没有报告任何驱动器。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TdlgMD</name>
    <message>
        <source>内存转储</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定义内存转储</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统管理BIOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频BIOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自定义</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大小：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_About</name>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Tarvik Hexadecimal Editor
Built with Qt %1, zlib, Zydis and libblkid.</source>
        <translation>Tarvik 十六进制编辑器
使用 Qt %1、zlib、Zydis 和 libblkid 构建。</translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>电子邮件</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>网站</translation>
    </message>
    <message>
        <source>%s: %0.0n KB</source>
        <translation>%s：%0.0n KB</translation>
    </message>
    <message>
        <source>Physical memory</source>
        <translation>物理内存</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Convert</name>
    <message>
        <source>转换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANSI</source>
        <translation>ANSI</translation>
    </message>
    <message>
        <source>OEM代码页850</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ASCII 7位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>EBCDIC代码页038</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From :</source>
        <translation>从：</translation>
    </message>
    <message>
        <source>To :</source>
        <translation>到：</translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_DA</name>
    <message>
        <source>反汇编器选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从头开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从光标处开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止在第一次坏块</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Date</name>
    <message>
        <source>日期时间分析</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索日期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>过去公差[年]：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_EL</name>
    <message>
        <source>选择编辑器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Find</name>
    <message>
        <source>查找</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入文本或十六进制数据搜索：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忽略大小写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”中没有十六进制数字，无法作为十六进制数据搜索。请输入如 4D 5A 的数据，或勾选“查找文本”。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Preview</name>
    <message>
        <source>打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>页：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缩放</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用背景颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择打印粗体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面标题：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面页脚：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑查看</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页边距(毫米)：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of %d</source>
        <translation>共 %d 页</translation>
    </message>
    <message>
        <source>Invalid page margins.</source>
        <translation>无效的页边距。</translation>
    </message>
    <message>
        <source>要打印的范围有 %1 页，超过 %2 页。确实要全部打印吗？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Progress</name>
    <message>
        <source>打印...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing page %d of %d</source>
        <translation>正在打印第 %d 页，共 %d 页</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Replace</name>
    <message>
        <source>替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入文本或十六进制数据搜索：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忽略大小写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入替换文本或十六进制数据：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_SS</name>
    <message>
        <source>字符串搜索选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可以包含非字母数字字符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小字符串长度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大字符串长度：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmCalculator</name>
    <message>
        <source>Line #%d</source>
        <translation>第 %d 行</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>计算器</translation>
    </message>
    <message>
        <source>复制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除历史记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>减</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乘方</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>百分比</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>度转换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>弧度转换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左括号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右括号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正弦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>余弦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切线</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双曲余切</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反正弦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反余弦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反正切</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双曲正弦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双曲余弦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双曲正切</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hyperbolický cotangens</source>
        <translation>双曲余切</translation>
    </message>
    <message>
        <source>反双曲正弦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反双曲余弦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反双曲正切</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>十进制对数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自然对数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基础自然对数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>随机数生成器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小于或等于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大于或等于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不等</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>补充</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>否定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>或</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>和</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>异或</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>卢多尔夫数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光速[米/秒]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>普朗克常数[J/s]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对地球引力[m/s2]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天文单位[m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光年[m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秒差距[m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>阿伏伽德罗常数[1/摩尔]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>玻尔兹曼常数[J/K]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电子电荷[C]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电子重量[kg]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>变量列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除变量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基本功能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>三角函数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双曲函数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>科学功能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>逻辑运算符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位运算符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>常量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其它功能</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tmdi_hex_Editor</name>
    <message>
        <source>无法写入恢复文件（%1）。可以继续编辑，但崩溃时未保存的更改无法恢复；请尽快保存。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已恢复未保存的更改。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不打印</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Twnd_hex_Interpret</name>
    <message>
        <source>数据解析</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>映像</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ZLIB </source>
        <translation> ZLIB </translation>
    </message>
</context>
<context>
    <name>Twnd_hex_Main</name>
    <message>
        <source>Tarvik Hexadecimal Editor</source>
        <translation>Tarvik 十六进制编辑器</translation>
    </message>
    <message>
        <source>计算器</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
