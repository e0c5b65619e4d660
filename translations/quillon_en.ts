<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>EngineMessage</name>
    <message>
        <source>Cannot open %1.
(%2.)</source>
        <translation>Cannot open %1.
(%2.)</translation>
    </message>
    <message>
        <source>Cannot save readonly file %1.</source>
        <translation>Cannot save readonly file %1.</translation>
    </message>
    <message>
        <source>Cannot save %1. (%2)</source>
        <translation>Cannot save %1. (%2)</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Cannot write %1.</translation>
    </message>
    <message>
        <source>Cannot read %1: the data ended early.</source>
        <translation>Cannot read %1: the data ended early.</translation>
    </message>
    <message>
        <source>Cannot read %1: its size cannot be determined.</source>
        <translation>Cannot read %1: its size cannot be determined.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.</source>
        <translation>Cannot read %1: %2.</translation>
    </message>
    <message>
        <source>Cannot insert: %1.</source>
        <translation>Cannot insert: %1.</translation>
    </message>
    <message>
        <source>the document would be %1 bytes; at most %2 bytes can be edited</source>
        <translation>the document would be %1 bytes; at most %2 bytes can be edited</translation>
    </message>
    <message>
        <source>Cannot update undo storage</source>
        <translation>Cannot update undo storage</translation>
    </message>
    <message>
        <source>Cannot create backup %1. (%2)</source>
        <translation>Cannot create backup %1. (%2)</translation>
    </message>
    <message>
        <source>Cannot delete previous backup %1. (%2)</source>
        <translation>Cannot delete previous backup %1. (%2)</translation>
    </message>
    <message>
        <source>Cannot create temporary file %1. (%2)</source>
        <translation>Cannot create temporary file %1. (%2)</translation>
    </message>
    <message>
        <source>Cannot use temporary file %1. (%2)</source>
        <translation>Cannot use temporary file %1. (%2)</translation>
    </message>
    <message>
        <source>Operation cancelled</source>
        <translation>Operation cancelled</translation>
    </message>
    <message>
        <source>Data position/length out of data bounds</source>
        <translation>Data position/length out of data bounds</translation>
    </message>
    <message>
        <source>Invalid selection start</source>
        <translation>Invalid selection start</translation>
    </message>
    <message>
        <source>Invalid selection end</source>
        <translation>Invalid selection end</translation>
    </message>
    <message>
        <source>Invalid bookmark index</source>
        <translation>Invalid bookmark index</translation>
    </message>
    <message>
        <source>Cannot use unicode mode with odd-sized files</source>
        <translation>Cannot use unicode mode with odd-sized files</translation>
    </message>
    <message>
        <source>Translations cannot be used in unicode mode</source>
        <translation>Translations cannot be used in unicode mode</translation>
    </message>
    <message>
        <source>No row fits on the page</source>
        <translation>No row fits on the page</translation>
    </message>
    <message>
        <source>Invalid page index</source>
        <translation>Invalid page index</translation>
    </message>
    <message>
        <source>Printing failed</source>
        <translation>Printing failed</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation>&apos;%1&apos; is not a valid integer value.</translation>
    </message>
    <message>
        <source>Cannot get disk access. There is no drive %1 (%2 found).</source>
        <translation>Cannot get disk access. There is no drive %1 (%2 found).</translation>
    </message>
    <message>
        <source>Cannot get disk geometry.</source>
        <translation>Cannot get disk geometry.</translation>
    </message>
    <message>
        <source>Number of bytes to read must be aligned to 512 bytes.</source>
        <translation>Number of bytes to read must be aligned to 512 bytes.</translation>
    </message>
    <message>
        <source>Number of bytes to read must not be negative.</source>
        <translation>Number of bytes to read must not be negative.</translation>
    </message>
    <message>
        <source>The number of sectors to read must not be negative.</source>
        <translation>The number of sectors to read must not be negative.</translation>
    </message>
    <message>
        <source>Cannot move before the first sector of the drive.</source>
        <translation>Cannot move before the first sector of the drive.</translation>
    </message>
    <message>
        <source>Read-only access granted.</source>
        <translation>Read-only access granted.</translation>
    </message>
    <message>
        <source>Drive %1 has no partition %2 (it lists %3).</source>
        <translation>Drive %1 has no partition %2 (it lists %3).</translation>
    </message>
    <message>
        <source>Cannot write the sectors read from %1.</source>
        <translation>Cannot write the sectors read from %1.</translation>
    </message>
    <message>
        <source>Cannot write the memory read.</source>
        <translation>Cannot write the memory read.</translation>
    </message>
    <message>
        <source>No physical memory has been read.</source>
        <translation>No physical memory has been read.</translation>
    </message>
    <message>
        <source>Cannot read %1: another program changed the file while it was open.</source>
        <translation>Cannot read %1: another program changed the file while it was open.</translation>
    </message>
    <message>
        <source>Cannot write recovery file %1. (%2)</source>
        <translation>Cannot write recovery file %1. (%2)</translation>
    </message>
    <message>
        <source>Cannot recover the changes to %1: the file has changed since.</source>
        <translation>Cannot recover the changes to %1: the file has changed since.</translation>
    </message>
    <message>
        <source>The recovery file is damaged</source>
        <translation>The recovery file is damaged</translation>
    </message>
    <message>
        <source>Not a recovery file</source>
        <translation>Not a recovery file</translation>
    </message>
    <message>
        <source>the data holds %1 bytes; at most %2 bytes can be read at once</source>
        <translation>the data holds %1 bytes; at most %2 bytes can be read at once</translation>
    </message>
    <message>
        <source>the text holds %1 bytes; at most %2 bytes can be inserted at once</source>
        <translation>the text holds %1 bytes; at most %2 bytes can be inserted at once</translation>
    </message>
    <message>
        <source>The file is %1 bytes; at most %2 bytes can be dropped at once</source>
        <translation>The file is %1 bytes; at most %2 bytes can be dropped at once</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>the unsaved changes hold %1 bytes; at most %2 bytes can be kept for recovery</source>
        <translation>the unsaved changes hold %1 bytes; at most %2 bytes can be kept for recovery</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>&apos;%1&apos; is not a valid number of years (0 to 255)</source>
        <translation>&apos;%1&apos; is not a valid number of years (0 to 255)</translation>
    </message>
</context>
<context>
    <name>TCodeClipboard</name>
    <message>
        <source>选定内容超过 %1 MiB，太大，无法复制为文本。</source>
        <translation>The selection is larger than %1 MiB, too large to copy as text.</translation>
    </message>
    <message>
        <source>文档是只读的，无法粘贴。</source>
        <translation>The document is read-only; nothing can be pasted.</translation>
    </message>
    <message>
        <source>剪贴板上没有文本。</source>
        <translation>The clipboard holds no text.</translation>
    </message>
    <message>
        <source>没有粘贴任何内容。</source>
        <translation>Nothing was pasted.</translation>
    </message>
    <message>
        <source>粘贴十六进制文本</source>
        <translation>Paste hex text</translation>
    </message>
    <message>
        <source>粘贴 Base64 文本</source>
        <translation>Paste base64 text</translation>
    </message>
    <message>
        <source>文本中没有字节。</source>
        <translation>The text holds no bytes.</translation>
    </message>
    <message>
        <source>这 %1 个字节会超出文件末尾，而文件大小已锁定。没有粘贴任何内容。</source>
        <translation>These %1 bytes would run past the end of the file, whose size is locked. Nothing was pasted.</translation>
    </message>
    <message>
        <source>%1 个字节不是整数个 %2 字节单位。没有粘贴任何内容。</source>
        <translation>%1 bytes are not a whole number of %2-byte units. Nothing was pasted.</translation>
    </message>
    <message>
        <source>C 数组</source>
        <translation>C array</translation>
    </message>
    <message>
        <source>Python bytes 字面量</source>
        <translation>Python bytes literal</translation>
    </message>
    <message>
        <source>Rust 字节切片</source>
        <translation>Rust byte slice</translation>
    </message>
    <message>
        <source>Go 字节切片</source>
        <translation>Go byte slice</translation>
    </message>
    <message>
        <source>十六进制字符串</source>
        <translation>Hex string</translation>
    </message>
    <message>
        <source>带空格的十六进制</source>
        <translation>Hex with spaces</translation>
    </message>
    <message>
        <source>十六进制文本</source>
        <translation>Hex text</translation>
    </message>
    <message>
        <source>Base64 文本</source>
        <translation>Base64 text</translation>
    </message>
    <message>
        <source>第 %1 行第 %2 列：</source>
        <translation>Line %1, column %2: </translation>
    </message>
    <message>
        <source>字符“%1”不属于这种文本。</source>
        <translation>the character “%1” does not belong in this text.</translation>
    </message>
    <message>
        <source>数字“%1”没有配对，每个字节需要两位数字。</source>
        <translation>the digit “%1” has no partner; every byte needs two digits.</translation>
    </message>
    <message>
        <source>0x 或 \x 后面的字节需要两位十六进制数字。</source>
        <translation>a byte after 0x or \x needs two hexadecimal digits.</translation>
    </message>
    <message>
        <source>0x 或 \x 后面的字节只有两位数字，“%1”是多余的。</source>
        <translation>a byte after 0x or \x has two digits; “%1” is one too many.</translation>
    </message>
    <message>
        <source>反斜杠后面必须是 x。</source>
        <translation>a backslash must be followed by x.</translation>
    </message>
    <message>
        <source>“%1”不能出现在这里：“=”只用于补齐最后一组四个字符。</source>
        <translation>“%1” cannot stand here: “=” only pads the last group of four characters.</translation>
    </message>
    <message>
        <source>文本在一组四个字符的中间结束。</source>
        <translation>the text ends inside a group of four characters.</translation>
    </message>
    <message>
        <source>“%1”含有最后一个字节之外的位。</source>
        <translation>“%1” holds bits beyond the last byte.</translation>
    </message>
</context>
<context>
    <name>TCollapsibleSplitter</name>
    <message>
        <source>双击以折叠或展开面板</source>
        <translation>Double-click to collapse or expand the panel</translation>
    </message>
</context>
<context>
    <name>TCompareSession</name>
    <message>
        <source>另一侧的大小不能改变，此差异无法复制。</source>
        <translation>The other side&apos;s size cannot change, so this difference cannot be copied.</translation>
    </message>
</context>
<context>
    <name>TCustomHexEditor</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TDiskFollower</name>
    <message>
        <source>%1 已被另一个程序删除。窗口保留其内容；保存会重新创建该文件。</source>
        <translation>%1 was deleted by another program. The window keeps its contents; saving creates the file again.</translation>
    </message>
    <message>
        <source>%1 已被另一个程序更改，而此窗口中有未保存的更改。</source>
        <translation>%1 was changed by another program, and this window has unsaved changes.</translation>
    </message>
    <message>
        <source>%1 已被另一个程序改写。此窗口的未更改字节是按需从该文件读取的，因此对这么大的文档无法保留您的更改；请重新载入或将更改另存为新文件。</source>
        <translation>%1 was rewritten by another program. This window reads its unchanged bytes from that file as they are needed, so your changes cannot be kept for a document this size; reload it or save your changes as a new file.</translation>
    </message>
    <message>
        <source>重新载入并放弃我的更改</source>
        <translation>Reload and drop my changes</translation>
    </message>
    <message>
        <source>保留我的更改</source>
        <translation>Keep my changes</translation>
    </message>
    <message>
        <source>暂不处理</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>将我的更改另存为…</source>
        <translation>Save my changes as…</translation>
    </message>
    <message>
        <source>已保留您的更改；保存时将覆盖另一个程序写入的 %1。</source>
        <translation>Your changes are kept; saving will write over what the other program wrote to %1.</translation>
    </message>
</context>
<context>
    <name>TDocumentOpener</name>
    <message>
        <source>%1 是文件夹，不是文件。</source>
        <translation>%1 is a folder, not a file.</translation>
    </message>
    <message>
        <source>%1 是命名管道 (FIFO)，不是普通文件，无法打开。</source>
        <translation>%1 is a named pipe (FIFO), not a regular file; it cannot be opened.</translation>
    </message>
    <message>
        <source>%1 是字符设备，不是普通文件，无法打开。</source>
        <translation>%1 is a character device, not a regular file; it cannot be opened.</translation>
    </message>
    <message>
        <source>%1 是块设备，不是普通文件；请用“磁盘”读取它的扇区。</source>
        <translation>%1 is a block device, not a regular file; read its sectors through “Disk”.</translation>
    </message>
    <message>
        <source>%1 是套接字，不是普通文件，无法打开。</source>
        <translation>%1 is a socket, not a regular file; it cannot be opened.</translation>
    </message>
    <message>
        <source>%1 不是普通文件，无法打开。</source>
        <translation>%1 is not a regular file; it cannot be opened.</translation>
    </message>
    <message>
        <source>File %s does not exist.</source>
        <translation>File %s does not exist.</translation>
    </message>
</context>
<context>
    <name>TEditorMenus</name>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>解析</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>撤消</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>插入半字节</source>
        <translation>Insert nibble</translation>
    </message>
    <message>
        <source>删除半字节</source>
        <translation>Delete nibble</translation>
    </message>
    <message>
        <source>转换文件</source>
        <translation>Convert file</translation>
    </message>
    <message>
        <source>文件属性</source>
        <translation>File properties</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>查找上一个</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>转到地址</source>
        <translation>Go to address</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>显示偏移</source>
        <translation>Offset display</translation>
    </message>
    <message>
        <source>十六进制</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>十进制</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>八进制</source>
        <translation>Octal</translation>
    </message>
    <message>
        <source>行大小</source>
        <translation>Line size</translation>
    </message>
    <message>
        <source>16字节</source>
        <translation>16 bytes</translation>
    </message>
    <message>
        <source>32字节</source>
        <translation>32 bytes</translation>
    </message>
    <message>
        <source>64字节</source>
        <translation>64 bytes</translation>
    </message>
    <message>
        <source>列宽度</source>
        <translation>Column width</translation>
    </message>
    <message>
        <source>1字节</source>
        <translation>1 byte</translation>
    </message>
    <message>
        <source>2字节</source>
        <translation>2 bytes</translation>
    </message>
    <message>
        <source>4字节</source>
        <translation>4 bytes</translation>
    </message>
    <message>
        <source>翻译</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>ANSI</source>
        <translation>ANSI</translation>
    </message>
    <message>
        <source>OEM代码页850</source>
        <translation>OEM code page 850</translation>
    </message>
    <message>
        <source>ASCII 7位</source>
        <translation>ASCII 7-bit</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>EBCDIC代码页038</source>
        <translation>EBCDIC code page 038</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>交换半字节</source>
        <translation>Swap nibbles</translation>
    </message>
    <message>
        <source>显示标尺</source>
        <translation>Show ruler</translation>
    </message>
    <message>
        <source>Unicode字符</source>
        <translation>Unicode characters</translation>
    </message>
    <message>
        <source>Unicode大字节序</source>
        <translation>Unicode big-endian</translation>
    </message>
    <message>
        <source>从文件加载</source>
        <translation>Load from file</translation>
    </message>
    <message>
        <source>保存到文件</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>Undo </source>
        <translation>Undo </translation>
    </message>
    <message>
        <source>交换字节序</source>
        <translation>Swap byte order</translation>
    </message>
    <message>
        <source>本地日期时间</source>
        <translation>Local date-time</translation>
    </message>
    <message>
        <source>复制为</source>
        <translation>Copy as</translation>
    </message>
    <message>
        <source>粘贴为</source>
        <translation>Paste as</translation>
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
        <translation>%1   (saved as %2)</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>插入</source>
        <comment>status bar: typing inserts</comment>
        <translation>INS</translation>
    </message>
    <message>
        <source>改写</source>
        <comment>status bar: typing overwrites</comment>
        <translation>OVR</translation>
    </message>
    <message>
        <source>插入模式：输入的字节插入到光标处。按 Insert 键切换。</source>
        <translation>Insert mode: typed bytes are inserted at the caret. Press Insert to switch.</translation>
    </message>
    <message>
        <source>改写模式：输入的字节替换光标处的字节，文档末尾之后不能输入。按 Insert 键切换。</source>
        <translation>Overwrite mode: typed bytes replace the byte at the caret; nothing can be typed past the end of the document. Press Insert to switch.</translation>
    </message>
</context>
<context>
    <name>TFileCommands</name>
    <message>
        <source>%1 未载入此窗口，不会被覆盖。</source>
        <translation>%1 was not loaded into this window; it is not overwritten.</translation>
    </message>
    <message>
        <source>%1 已被另一个程序更改。仍要覆盖吗？</source>
        <translation>%1 was changed by another program. Write over it anyway?</translation>
    </message>
    <message>
        <source>%1 已被另一个文件替换。仍要保存吗？</source>
        <translation>%1 has been replaced by another file since it was opened. Save anyway?</translation>
    </message>
    <message>
        <source>将更改保存到文件 %1？</source>
        <translation>Save changes to the file %1?</translation>
    </message>
    <message>
        <source>无法重新载入另一个程序更改的文件：%1</source>
        <translation>Cannot reload the file another program changed: %1</translation>
    </message>
    <message>
        <source>%1 已被另一个程序更改，已重新载入。</source>
        <translation>%1 was changed by another program and has been reloaded.</translation>
    </message>
    <message>
        <source>Cannot open %1. (%2)</source>
        <translation>Cannot open %1. (%2)</translation>
    </message>
    <message>
        <source>%1 有 %2，太大，无法插入；一次最多可以插入 %3。</source>
        <translation>%1 holds %2, too much to insert; at most %3 can be inserted at once.</translation>
    </message>
    <message>
        <source>Cannot read %1. (%2)</source>
        <translation>Cannot read %1. (%2)</translation>
    </message>
    <message>
        <source>Append File</source>
        <translation>Append File</translation>
    </message>
    <message>
        <source>Insert File</source>
        <translation>Insert File</translation>
    </message>
</context>
<context>
    <name>TFileDialogs</name>
    <message>
        <source>All files</source>
        <translation>All files</translation>
    </message>
</context>
<context>
    <name>TFilePropertiesDialog</name>
    <message>
        <source>文件属性</source>
        <translation>File properties</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Accessed</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TFormatSelDialog</name>
    <message>
        <source>Select data format</source>
        <translation>Select data format</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Hex text</source>
        <translation>Hex text</translation>
    </message>
</context>
<context>
    <name>TFrameActions</name>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>插入文件</source>
        <translation>Insert file</translation>
    </message>
    <message>
        <source>追加文件</source>
        <translation>Append file</translation>
    </message>
    <message>
        <source>关闭文件</source>
        <translation>Close file</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>选择另存为</source>
        <translation>Save selection as</translation>
    </message>
    <message>
        <source>内存</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>内存转储</source>
        <translation>Memory dump</translation>
    </message>
    <message>
        <source>磁盘</source>
        <translation>Disk</translation>
    </message>
    <message>
        <source>磁盘转储</source>
        <translation>Disk dump</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>级联</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>横向平铺</source>
        <translation>Tile horizontally</translation>
    </message>
    <message>
        <source>垂直平铺</source>
        <translation>Tile vertically</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>比较文件</source>
        <translation>Compare files</translation>
    </message>
    <message>
        <source>对齐比较文件</source>
        <translation>Compare files aligned</translation>
    </message>
    <message>
        <source>比较文件，找出插入和删除的字节</source>
        <translation>Compare files, finding inserted and deleted bytes</translation>
    </message>
</context>
<context>
    <name>THexEditorEx</name>
    <message>
        <source>Cut to clipboard</source>
        <translation>Cut to clipboard</translation>
    </message>
    <message numerus="yes">
        <source>%n entries of the file list are not local files; they were skipped.</source>
        <translation>
            <numerusform>%n entries of the file list are not local files; they were skipped.</numerusform>
            <numerusform>%n entries of the file list are not local files; they were skipped.</numerusform>
        </translation>
    </message>
    <message>
        <source>There are no bytes to insert.</source>
        <translation>There are no bytes to insert.</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>Paste from clipboard</translation>
    </message>
    <message>
        <source>Data dropped</source>
        <translation>Data dropped</translation>
    </message>
    <message>
        <source>Data moved</source>
        <translation>Data moved</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>要把 %1 复制到剪贴板吗？</source>
        <translation>Copy %1 to the clipboard?</translation>
    </message>
    <message>
        <source>选定内容有 %1，太大，无法复制；一次最多可以复制 %2。</source>
        <translation>The selection holds %1, too much to copy; at most %2 can be copied at once.</translation>
    </message>
</context>
<context>
    <name>THexUndoKind</name>
    <message>
        <source>Change byte(s)</source>
        <translation>Change byte(s)</translation>
    </message>
    <message>
        <source>Remove data</source>
        <translation>Remove data</translation>
    </message>
    <message>
        <source>Insert buffer</source>
        <translation>Insert buffer</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Append buffer</source>
        <translation>Append buffer</translation>
    </message>
    <message>
        <source>插入半字节</source>
        <translation>Insert nibble</translation>
    </message>
    <message>
        <source>删除半字节</source>
        <translation>Delete nibble</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Cursor movement</source>
        <translation>Cursor movement</translation>
    </message>
    <message>
        <source>Multiple modification</source>
        <translation>Multiple modification</translation>
    </message>
    <message>
        <source>All data saved</source>
        <translation>All data saved</translation>
    </message>
</context>
<context>
    <name>TInspector</name>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>开始偏移</source>
        <translation>Start offset</translation>
    </message>
    <message>
        <source>十六进制</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>二进制</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Selection</translation>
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
        <translation>Data</translation>
    </message>
    <message>
        <source>8位</source>
        <translation>8-bit</translation>
    </message>
    <message>
        <source>签署</source>
        <translation>Signed</translation>
    </message>
    <message>
        <source>16位</source>
        <translation>16-bit</translation>
    </message>
    <message>
        <source>32位</source>
        <translation>32-bit</translation>
    </message>
    <message>
        <source>64位</source>
        <translation>64-bit</translation>
    </message>
    <message>
        <source>单</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>双</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date-time</translation>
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
        <translation>Summary</translation>
    </message>
    <message>
        <source>数据大小</source>
        <translation>Data size</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
</context>
<context>
    <name>TInspectorUpdater</name>
    <message>
        <source>正在计算… %1%</source>
        <translation>computing… %1%</translation>
    </message>
</context>
<context>
    <name>TInspectorValueWriter</name>
    <message>
        <source>文档是只读的，不能编辑值。</source>
        <translation>The document is read-only; values cannot be edited.</translation>
    </message>
    <message>
        <source>这一行的值不能编辑。</source>
        <translation>This row&apos;s value cannot be edited.</translation>
    </message>
    <message>
        <source>“%1”不是这一行能读的数字。</source>
        <translation>“%1” is not a number as this row reads them.</translation>
    </message>
    <message>
        <source>%1 超出了这一行的 %2 个字节能容纳的范围。</source>
        <translation>%1 does not fit into the %2 bytes of this row.</translation>
    </message>
    <message>
        <source>“%1”不是有效的日期时间（可用 ISO 8601，如 2024-03-05 14:07:09，或本地格式）。</source>
        <translation>“%1” is not a valid date and time (type ISO 8601, such as 2024-03-05 14:07:09, or the local format).</translation>
    </message>
    <message>
        <source>%1 超出了这一行能表示的日期范围。</source>
        <translation>%1 is outside the dates this row can hold.</translation>
    </message>
    <message>
        <source>这一行不能精确表示 %1（只有日期、两秒的步长，或本地时钟跳过的时间）。</source>
        <translation>This row cannot hold %1 exactly (a date only, two-second steps, or a local time the clock skips).</translation>
    </message>
    <message>
        <source>“%1”不是 GUID（格式如 {00112233-4455-6677-8899-AABBCCDDEEFF}）。</source>
        <translation>“%1” is not a GUID (written as {00112233-4455-6677-8899-AABBCCDDEEFF}).</translation>
    </message>
    <message>
        <source>编辑值</source>
        <translation>Edit value</translation>
    </message>
    <message>
        <source>在改写模式下，这 %1 个字节会超出数据的末尾。</source>
        <translation>In overwrite mode these %1 bytes would run past the end of the data.</translation>
    </message>
</context>
<context>
    <name>TMDIButtonGroup</name>
    <message>
        <source>MDIButtonGroup can be put only on Form.</source>
        <translation>MDIButtonGroup can be put only on Form.</translation>
    </message>
    <message>
        <source>MDIButtonGroup can be put only on MDIForm.</source>
        <translation>MDIButtonGroup can be put only on MDIForm.</translation>
    </message>
    <message>
        <source>Only one MDIButtonGroup can be put on MDIForm.</source>
        <translation>Only one MDIButtonGroup can be put on MDIForm.</translation>
    </message>
</context>
<context>
    <name>TMessageService</name>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TNotepadFiles</name>
    <message>
        <source>Cannot open %1. (%2)</source>
        <translation>Cannot open %1. (%2)</translation>
    </message>
</context>
<context>
    <name>TNotepadMemo</name>
    <message>
        <source> Line: %d   Col: %d   Lines: %d   Char: %2.2x   Sel: %d </source>
        <translation> Line: %d   Col: %d   Lines: %d   Char: %2.2x   Sel: %d </translation>
    </message>
</context>
<context>
    <name>TNotepadPanel</name>
    <message>
        <source>记事本</source>
        <translation>Notepad</translation>
    </message>
    <message>
        <source>&lt;无文本&gt;</source>
        <translation>&lt;no text&gt;</translation>
    </message>
</context>
<context>
    <name>TPrintCommandRun</name>
    <message>
        <source>%1 要打印 %2 页，超过 %3 页；请用 --pages 指定要打印的页（如 --pages 1-%3）。</source>
        <translation>%1 would print %2 pages, more than %3; name the pages to print with --pages (for example --pages 1-%3).</translation>
    </message>
</context>
<context>
    <name>TProgressDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TRecoveryPrompt</name>
    <message>
        <source>恢复文件 %1 无法读取（%2），它保留在原处。</source>
        <translation>The recovery file %1 cannot be read (%2); it is left where it is.</translation>
    </message>
    <message>
        <source>恢复对 %1 的未保存更改？</source>
        <translation>Recover unsaved changes to %1?</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>这些更改之后，该文件已被更改或删除，因此无法在其上恢复；可以将它们作为新文档打开。</source>
        <translation>The file was changed or deleted after these changes were made, so they cannot be put back over it; they can be opened as a new document.</translation>
    </message>
    <message>
        <source>作为新文档恢复</source>
        <translation>Recover as a new document</translation>
    </message>
    <message>
        <source>这些更改之后，该文件已被更改或删除，而这些更改需要该文件原来的字节，因此无法恢复。</source>
        <translation>The file was changed or deleted after these changes were made, and they need the file&apos;s original bytes, so they cannot be recovered.</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>下次启动时再问</source>
        <translation>Ask at the next start</translation>
    </message>
</context>
<context>
    <name>TScanCommands</name>
    <message>
        <source>搜索Unicode字符串...请稍候</source>
        <translation>Searching Unicode strings... please wait</translation>
    </message>
    <message>
        <source>搜索ASCII字符串...请等待</source>
        <translation>Searching ASCII strings... please wait</translation>
    </message>
    <message>
        <source>ASCII字符串搜索</source>
        <translation>ASCII string search</translation>
    </message>
    <message>
        <source>Unicode字符串搜索</source>
        <translation>Unicode string search</translation>
    </message>
    <message>
        <source>日期时间分析结果(%s,%d)</source>
        <translation>Date-time analysis results (%s,%d)</translation>
    </message>
    <message>
        <source>搜索日期时间...请稍候</source>
        <translation>Searching date-times... please wait</translation>
    </message>
    <message>
        <source>Disassembling...please wait</source>
        <translation>Disassembling...please wait</translation>
    </message>
    <message>
        <source>另外找到 %d 个结果未列出（列表上限为 %d 行）</source>
        <translation>%d more found, not listed (the list stops at %d lines)</translation>
    </message>
</context>
<context>
    <name>TScanMenus</name>
    <message>
        <source>反汇编</source>
        <translation>Disassemble</translation>
    </message>
    <message>
        <source>标记为0</source>
        <translation>Mark zeros</translation>
    </message>
    <message>
        <source>日期时间搜索</source>
        <translation>Date-time search</translation>
    </message>
    <message>
        <source>字符串搜索</source>
        <translation>String search</translation>
    </message>
    <message>
        <source>清除结果</source>
        <translation>Clear results</translation>
    </message>
    <message>
        <source>Next difference</source>
        <translation>Next difference</translation>
    </message>
    <message>
        <source>Previous difference</source>
        <translation>Previous difference</translation>
    </message>
    <message>
        <source>清除比较结果</source>
        <translation>Clear comparison results</translation>
    </message>
    <message>
        <source>复制此差异到另一侧</source>
        <translation>Copy this difference to the other side</translation>
    </message>
</context>
<context>
    <name>TSearchCommands</name>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>正在搜索…</source>
        <translation>Searching…</translation>
    </message>
    <message>
        <source>要搜索的数据的大小必须是每个单位字节的倍数</source>
        <translation>The size of the data to find must be a multiple of the bytes per unit</translation>
    </message>
    <message>
        <source>未找到匹配。</source>
        <translation>No match found.</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>更换数据的大小必须是每个单位字节的倍数</source>
        <translation>The size of the replacement data must be a multiple of the bytes per unit</translation>
    </message>
    <message>
        <source>%1 replacements.</source>
        <translation>%1 replacements.</translation>
    </message>
    <message>
        <source>转到...</source>
        <translation>Go to...</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>值是无效的偏移量。</source>
        <translation>The value is not a valid offset.</translation>
    </message>
</context>
<context>
    <name>TSourceLoader</name>
    <message>
        <source>正在读取 %1…</source>
        <translation>Reading %1…</translation>
    </message>
</context>
<context>
    <name>TWinBarMenu</name>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;none&gt;</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximise</translation>
    </message>
    <message>
        <source>全部最小化</source>
        <translation>Minimise all</translation>
    </message>
    <message>
        <source>全部关闭</source>
        <translation>Close all</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TdlgDD</name>
    <message>
        <source>磁盘转储</source>
        <translation>Disk dump</translation>
    </message>
    <message>
        <source>选择磁盘和扇区转储</source>
        <translation>Choose the disk and sectors to dump</translation>
    </message>
    <message>
        <source>起始扇区：</source>
        <translation>First sector:</translation>
    </message>
    <message>
        <source>要读取的扇区：</source>
        <translation>Sectors to read:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>驱动器 %1 未列出：%2</source>
        <translation>Drive %1 is not listed: %2</translation>
    </message>
    <message>
        <source>系统没有报告任何驱动器。</source>
        <translation>The system reports no drives.</translation>
    </message>
</context>
<context>
    <name>TdlgMD</name>
    <message>
        <source>内存转储</source>
        <translation>Memory dump</translation>
    </message>
    <message>
        <source>定义内存转储</source>
        <translation>Define the memory dump</translation>
    </message>
    <message>
        <source>系统管理BIOS</source>
        <translation>System management BIOS</translation>
    </message>
    <message>
        <source>视频BIOS</source>
        <translation>Video BIOS</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>开始：</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>大小：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_About</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Tarvik Hexadecimal Editor
Built with Qt %1, zlib, Zydis and libblkid.</source>
        <translation>Tarvik Hexadecimal Editor
Built with Qt %1, zlib, Zydis and libblkid.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>%s: %0.0n KB</source>
        <translation>%s: %0.0n KB</translation>
    </message>
    <message>
        <source>Physical memory</source>
        <translation>Physical memory</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Convert</name>
    <message>
        <source>转换</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>ANSI</source>
        <translation>ANSI</translation>
    </message>
    <message>
        <source>OEM代码页850</source>
        <translation>OEM code page 850</translation>
    </message>
    <message>
        <source>ASCII 7位</source>
        <translation>ASCII 7-bit</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>EBCDIC代码页038</source>
        <translation>EBCDIC code page 038</translation>
    </message>
    <message>
        <source>From :</source>
        <translation>From :</translation>
    </message>
    <message>
        <source>To :</source>
        <translation>To :</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_DA</name>
    <message>
        <source>反汇编器选项</source>
        <translation>Disassembler options</translation>
    </message>
    <message>
        <source>从头开始</source>
        <translation>From the beginning</translation>
    </message>
    <message>
        <source>从光标处开始</source>
        <translation>From the caret</translation>
    </message>
    <message>
        <source>停止在第一次坏块</source>
        <translation>Stop at the first bad block</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Date</name>
    <message>
        <source>日期时间分析</source>
        <translation>Date-time analysis</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>搜索日期：</source>
        <translation>Search date:</translation>
    </message>
    <message>
        <source>过去公差[年]：</source>
        <translation>Past tolerance [years]:</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_EL</name>
    <message>
        <source>选择编辑器</source>
        <translation>Select editor</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Find</name>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>输入文本或十六进制数据搜索：</source>
        <translation>Enter text or hexadecimal data to find:</translation>
    </message>
    <message>
        <source>查找文本</source>
        <translation>Find text</translation>
    </message>
    <message>
        <source>忽略大小写</source>
        <translation>Ignore case</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>“%1”中没有十六进制数字，无法作为十六进制数据搜索。请输入如 4D 5A 的数据，或勾选“查找文本”。</source>
        <translation>“%1” holds no hexadecimal digits, so it cannot be searched for as hexadecimal data. Type data such as 4D 5A, or tick “Find text”.</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Preview</name>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>页：</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>打印颜色</source>
        <translation>Print colours</translation>
    </message>
    <message>
        <source>使用背景颜色</source>
        <translation>Use background colours</translation>
    </message>
    <message>
        <source>选择打印粗体</source>
        <translation>Print the selection in bold</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>页面标题：</source>
        <translation>Page header:</translation>
    </message>
    <message>
        <source>页面页脚：</source>
        <translation>Page footer:</translation>
    </message>
    <message>
        <source>打印：</source>
        <translation>Print:</translation>
    </message>
    <message>
        <source>所有页</source>
        <translation>All pages</translation>
    </message>
    <message>
        <source>当前页</source>
        <translation>Current page</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>编辑查看</source>
        <translation>Current view</translation>
    </message>
    <message>
        <source>页边距(毫米)：</source>
        <translation>Margins (mm):</translation>
    </message>
    <message>
        <source>of %d</source>
        <translation>of %d</translation>
    </message>
    <message>
        <source>Invalid page margins.</source>
        <translation>Invalid page margins.</translation>
    </message>
    <message>
        <source>要打印的范围有 %1 页，超过 %2 页。确实要全部打印吗？</source>
        <translation>The range to print has %1 pages, more than %2. Print them all?</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Progress</name>
    <message>
        <source>打印...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Printing page %d of %d</source>
        <translation>Printing page %d of %d</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_Replace</name>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>输入文本或十六进制数据搜索：</source>
        <translation>Enter text or hexadecimal data to find:</translation>
    </message>
    <message>
        <source>查找文本</source>
        <translation>Find text</translation>
    </message>
    <message>
        <source>忽略大小写</source>
        <translation>Ignore case</translation>
    </message>
    <message>
        <source>输入替换文本或十六进制数据：</source>
        <translation>Enter replacement text or hexadecimal data:</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tdlg_hex_SS</name>
    <message>
        <source>字符串搜索选项</source>
        <translation>String search options</translation>
    </message>
    <message>
        <source>可以包含非字母数字字符</source>
        <translation>May contain non-alphanumeric characters</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>最小字符串长度：</source>
        <translation>Minimum string length:</translation>
    </message>
    <message>
        <source>最大字符串长度：</source>
        <translation>Maximum string length:</translation>
    </message>
</context>
<context>
    <name>TfrmCalculator</name>
    <message>
        <source>Line #%d</source>
        <translation>Line #%d</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>清除历史记录</source>
        <translation>Clear history</translation>
    </message>
    <message>
        <source>加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>减</source>
        <translation>Subtract</translation>
    </message>
    <message>
        <source>乘</source>
        <translation>Multiply</translation>
    </message>
    <message>
        <source>除</source>
        <translation>Divide</translation>
    </message>
    <message>
        <source>模数</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>乘方</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>百分比</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>度转换</source>
        <translation>Degree conversion</translation>
    </message>
    <message>
        <source>弧度转换</source>
        <translation>Radian conversion</translation>
    </message>
    <message>
        <source>左括号</source>
        <translation>Left parenthesis</translation>
    </message>
    <message>
        <source>右括号</source>
        <translation>Right parenthesis</translation>
    </message>
    <message>
        <source>正弦</source>
        <translation>Sine</translation>
    </message>
    <message>
        <source>余弦</source>
        <translation>Cosine</translation>
    </message>
    <message>
        <source>切线</source>
        <translation>Tangent</translation>
    </message>
    <message>
        <source>双曲余切</source>
        <translation>Hyperbolic cotangent</translation>
    </message>
    <message>
        <source>反正弦</source>
        <translation>Arc sine</translation>
    </message>
    <message>
        <source>反余弦</source>
        <translation>Arc cosine</translation>
    </message>
    <message>
        <source>反正切</source>
        <translation>Arc tangent</translation>
    </message>
    <message>
        <source>双曲正弦</source>
        <translation>Hyperbolic sine</translation>
    </message>
    <message>
        <source>双曲余弦</source>
        <translation>Hyperbolic cosine</translation>
    </message>
    <message>
        <source>双曲正切</source>
        <translation>Hyperbolic tangent</translation>
    </message>
    <message>
        <source>hyperbolický cotangens</source>
        <translation>hyperbolický cotangens</translation>
    </message>
    <message>
        <source>反双曲正弦</source>
        <translation>Inverse hyperbolic sine</translation>
    </message>
    <message>
        <source>反双曲余弦</source>
        <translation>Inverse hyperbolic cosine</translation>
    </message>
    <message>
        <source>反双曲正切</source>
        <translation>Inverse hyperbolic tangent</translation>
    </message>
    <message>
        <source>十进制对数</source>
        <translation>Decimal logarithm</translation>
    </message>
    <message>
        <source>自然对数</source>
        <translation>Natural logarithm</translation>
    </message>
    <message>
        <source>基础自然对数</source>
        <translation>Natural exponential</translation>
    </message>
    <message>
        <source>随机数生成器</source>
        <translation>Random number generator</translation>
    </message>
    <message>
        <source>小于</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>小于或等于</source>
        <translation>Less than or equal</translation>
    </message>
    <message>
        <source>大于</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>大于或等于</source>
        <translation>Greater than or equal</translation>
    </message>
    <message>
        <source>等于</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>不等</source>
        <translation>Not equal</translation>
    </message>
    <message>
        <source>补充</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>否定</source>
        <translation>Negation</translation>
    </message>
    <message>
        <source>或</source>
        <translation>Or</translation>
    </message>
    <message>
        <source>和</source>
        <translation>And</translation>
    </message>
    <message>
        <source>异或</source>
        <translation>Exclusive or</translation>
    </message>
    <message>
        <source>右移</source>
        <translation>Shift right</translation>
    </message>
    <message>
        <source>左移</source>
        <translation>Shift left</translation>
    </message>
    <message>
        <source>卢多尔夫数</source>
        <translation>Ludolph&apos;s number</translation>
    </message>
    <message>
        <source>光速[米/秒]</source>
        <translation>Speed of light [m/s]</translation>
    </message>
    <message>
        <source>普朗克常数[J/s]</source>
        <translation>Planck constant [J/s]</translation>
    </message>
    <message>
        <source>对地球引力[m/s2]</source>
        <translation>Gravity on Earth [m/s2]</translation>
    </message>
    <message>
        <source>天文单位[m]</source>
        <translation>Astronomical unit [m]</translation>
    </message>
    <message>
        <source>光年[m]</source>
        <translation>Light year [m]</translation>
    </message>
    <message>
        <source>秒差距[m]</source>
        <translation>Parsec [m]</translation>
    </message>
    <message>
        <source>阿伏伽德罗常数[1/摩尔]</source>
        <translation>Avogadro constant [1/mol]</translation>
    </message>
    <message>
        <source>玻尔兹曼常数[J/K]</source>
        <translation>Boltzmann constant [J/K]</translation>
    </message>
    <message>
        <source>电子电荷[C]</source>
        <translation>Electron charge [C]</translation>
    </message>
    <message>
        <source>电子重量[kg]</source>
        <translation>Electron mass [kg]</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>List</translation>
    </message>
    <message>
        <source>变量列表</source>
        <translation>Variable list</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>清除变量</source>
        <translation>Clear variables</translation>
    </message>
    <message>
        <source>基本功能</source>
        <translation>Basic functions</translation>
    </message>
    <message>
        <source>三角函数</source>
        <translation>Trigonometric functions</translation>
    </message>
    <message>
        <source>双曲函数</source>
        <translation>Hyperbolic functions</translation>
    </message>
    <message>
        <source>科学功能</source>
        <translation>Scientific functions</translation>
    </message>
    <message>
        <source>逻辑运算符</source>
        <translation>Logical operators</translation>
    </message>
    <message>
        <source>位运算符</source>
        <translation>Bit operators</translation>
    </message>
    <message>
        <source>常量</source>
        <translation>Constants</translation>
    </message>
    <message>
        <source>其它功能</source>
        <translation>Other functions</translation>
    </message>
</context>
<context>
    <name>Tmdi_hex_Editor</name>
    <message>
        <source>无法写入恢复文件（%1）。可以继续编辑，但崩溃时未保存的更改无法恢复；请尽快保存。</source>
        <translation>Cannot write the recovery file (%1). You can go on editing, but unsaved changes cannot be recovered after a crash; save soon.</translation>
    </message>
    <message>
        <source>已恢复未保存的更改。</source>
        <translation>Unsaved changes recovered.</translation>
    </message>
    <message>
        <source>全部打印</source>
        <translation>Print All</translation>
    </message>
    <message>
        <source>不打印</source>
        <translation>Don&apos;t Print</translation>
    </message>
</context>
<context>
    <name>Twnd_hex_Interpret</name>
    <message>
        <source>数据解析</source>
        <translation>Data interpretation</translation>
    </message>
    <message>
        <source>映像</source>
        <translation>Image</translation>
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
        <translation>Tarvik Hexadecimal Editor</translation>
    </message>
    <message>
        <source>计算器</source>
        <translation>Calculator</translation>
    </message>
</context>
</TS>
