# Lumivex's application description: who it is, the files it opens, and the resource that
# holds its menu bar. The build puts in the project's version.
[Application]
Id=org.polygonkit.Lumivex
Name=Lumivex
Version=@PROJECT_VERSION@
Summary=A viewer of the kit's reference polygon: every window shows it in cyan on black.
License=MIT
Copyright=© 2026 the polygon kit developers
Authors=the polygon kit developers;
Menus=MainMenu

# Its own kind of file, and any other file, both served by LumivexDocument; new documents
# are of the first, the editor type.
[Document Type lumivex]
Name=Lumivex document
Extensions=lumivex;
Role=Editor
Class=LumivexDocument

[Document Type any]
Name=Any file
Extensions=*;
Role=Viewer
Class=LumivexDocument
